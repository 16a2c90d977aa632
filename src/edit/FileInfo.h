#pragma once
// File information: the size, the words and the pages of a file on disk, measured without loading it.
#include "edit/HelpContexts.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Lets the user choose a file (starting with CurrentFileName, "*.*" when it holds a switch) and
/// shows its size, words and pages; a file that cannot be read gets "Datei nicht gefunden!".
void ShowFileInfo();

/// The file's length in bytes; none when it cannot be opened.
std::optional<std::uint64_t> FileSizeOf(std::string_view fileName);

/// The runs of ASCII letters and digits before the first 1Ah byte; none when the file cannot be read.
std::optional<std::uint64_t> CountWords(std::string_view fileName);

/// The lines (ended by CR, an LF after it skipped) holding a form feed in their first 255 bytes,
/// plus one when there is any line, up to the first 1Ah byte; none when the file cannot be read.
std::optional<std::uint64_t> CountPages(std::string_view fileName);

/// The decimal digits of number with a full stop between groups of three from the right ("65.535").
std::string FormatThousands(std::uint64_t number);
