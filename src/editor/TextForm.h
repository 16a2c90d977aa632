#pragma once
// The forms a file is edited in. The editor's text is always CP437 with CR LF line ends; a file
// from Linux (LF line ends, UTF-8) is turned into that on load and back on save, so that an
// unchanged text saves byte for byte as the file it came from.
#include <string>
#include <string_view>

/// How a file's bytes differ from the edited text; both off is the file's bytes as they are.
struct TextForm {
    bool lfLines = false; ///< the file ends its lines with LF alone
    bool utf8 = false;    ///< the file is UTF-8, edited as CP437
    bool operator==(const TextForm&) const = default;
};

/// The outcome of TextFromFile.
struct LoadedText {
    TextForm form;                ///< the form the file is edited in
    std::string text;             ///< the edited text
    bool utf8KeptAsBytes = false; ///< a UTF-8 file had characters CP437 lacks, so it stays bytes
};

/// Chooses the form by the bytes and makes the edited text. Bytes (the file as it is) whenever
/// formsAllowed is false, there is a CR or a NUL anywhere, or the bytes are not valid UTF-8. LF
/// lines when there is an LF; UTF-8 when there is at least one multi-byte character and each one
/// has a CP437 byte from 80h up (the glyphs of control bytes would not save back the same).
LoadedText TextFromFile(std::string_view bytes, bool formsAllowed);

/// The bytes of the file for the edited text: each CR LF an LF for LF lines, each byte from 80h
/// up its UTF-8 character for UTF-8; everything else as it is.
std::string FileFromText(TextForm form, std::string_view text);

/// "UTF-8", "LF", "UTF-8, LF", or empty for bytes.
std::string FormName(TextForm form);
