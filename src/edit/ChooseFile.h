#pragma once
// The open-file dialog of the program's file commands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The file dialog with wildcard as its pattern and starting name, the given title, "~N~ame", the
/// open button and the history list 100 that every file command shares, help context helpCtx.
/// The full path chosen (never cut); none when the dialog was cancelled or could not be made.
std::optional<std::string> ChooseFile(std::string_view wildcard, std::string_view title,
                                      std::uint16_t helpCtx);
