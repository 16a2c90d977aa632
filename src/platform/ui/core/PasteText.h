#pragma once
// A pasted text (evPaste) as the framework's views take it: CP437 bytes.
#include <cstddef>
#include <string>
#include <string_view>

/// A paste in CP437 and the number of its characters that had no CP437 form.
struct PasteText {
    std::string text;
    int replaced = 0;
};

/// The UTF-8 paste in CP437: every character as its byte (control characters as themselves, line
/// ends untouched), and '?' for each character CP437 lacks and each byte that is not UTF-8; at most
/// limit bytes of it, with only the replacements among them counted.
PasteText Cp437Paste(std::string_view utf8, std::size_t limit = std::string::npos);

/// The paste up to its first line end (CR or LF).
std::string_view FirstPastedLine(std::string_view utf8);
