#pragma once
// The print job: a file from disk to the printer port or file of the printer settings, with the
// printer type's control codes for the chosen options and optional line numbers.

/// The handler of cmPrint: offers CurrentFileName in a file dialog and prints the chosen file to
/// the output named by PrinterSettings.Port (LPT1 when empty), reporting the outcome in a message box.
void PrintFile();
