#pragma once
// Running a modal dialog on a data record.
#include <cstdint>

class TDialog;

/// Passes dialog through the application's ValidView, loads it from data (when given), runs it
/// modally on the desktop, copies its contents back into data unless it was cancelled, and
/// disposes of it on every way out. Returns the closing command, or cmCancel when the dialog
/// could not be made.
std::uint16_t RunDialog(TDialog* dialog, void* data);
