#pragma once
// File information: the size, the words and the pages of a file on disk, measured without loading it.
#include "edit/HelpContexts.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Lets the user choose a file (starting with CurrentFileName, "*.*" when it holds a switch) and
/// shows its size, words and pages; a file that cannot be read gets "Datei nicht gefunden!", a
/// device or anything else that is no plain file "Fehler beim Lesen von %s.". A large file is
/// measured under a note that tells how far it has come; Esc stops it.
void ShowFileInfo();

/// Told by a count after each piece it read, with the bytes read so far; false stops the count.
using CountProgress = std::function<bool(std::uint64_t bytesRead)>;

/// The file's length in bytes; none when it cannot be opened.
std::optional<std::uint64_t> FileSizeOf(std::string_view fileName);

/// The runs of ASCII letters and digits before the first 1Ah byte; none when the file cannot be
/// read or progress stopped the count.
std::optional<std::uint64_t> CountWords(std::string_view fileName, const CountProgress& progress = {});

/// The lines (ended by CR, an LF after it skipped) holding a form feed in their first 255 bytes,
/// plus one when there is any line, up to the first 1Ah byte; none when the file cannot be read or
/// progress stopped the count.
std::optional<std::uint64_t> CountPages(std::string_view fileName, const CountProgress& progress = {});

/// The decimal digits of number with a full stop between groups of three from the right ("65.535").
std::string FormatThousands(std::uint64_t number);
