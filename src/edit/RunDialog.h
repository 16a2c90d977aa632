#pragma once
// Running a modal dialog on a data record, and the open-file dialog of the program's commands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TDialog;

/// Passes dialog through the application's ValidView, loads it from data (when given), runs it
/// modally on the desktop, copies its contents back into data unless it was cancelled, and
/// disposes of it on every way out. Returns the closing command, or cmCancel when the dialog
/// could not be made.
std::uint16_t RunDialog(TDialog* dialog, void* data);

/// The file dialog with wildcard as its pattern and starting name, the given title, "~N~ame", the
/// open button and the history list 100 that every file command shares, help context helpCtx.
/// The full path chosen (never cut); none when the dialog was cancelled or could not be made.
std::optional<std::string> ChooseFile(std::string_view wildcard, std::string_view title,
                                      std::uint16_t helpCtx);
