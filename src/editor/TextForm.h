#pragma once
// The forms a file is edited in, chosen by its bytes when it is loaded and kept by Save and Save as.
// The edited text is the file's bytes as they are (a UTF-8 byte order mark apart), so an unchanged
// text saves byte for byte as the file it came from and a text costs no copy of another form.
#include <string>
#include <string_view>

#include "editor/GapBuffer.h"

/// How a file's bytes are edited.
struct TextForm {
    TextKind kind = TextKind::Dos; ///< CP437 bytes with CR LF lines, or UTF-8 with LF or CR LF lines
    bool lfLines = false;          ///< a Linux text whose lines end with LF alone (most of them, if mixed)
    bool bom = false;              ///< a Linux text whose file starts with a UTF-8 byte order mark
    bool operator==(const TextForm&) const = default;
};

/// The form new texts take, and files that give no sign of theirs (empty, or ASCII without a line
/// end): a Linux text with LF lines where the host's locale is UTF-8, else a DOS text. Start-up sets it.
extern TextForm BlankTextForm;

/// False when "VLM_UTF8" is "N" (or "n"): every file is then a DOS text.
bool TextFormsAllowed();

/// The form for a file of these bytes. A file of more than 65,520 bytes is a Linux text whatever its
/// bytes (unless formsAllowed is false). A DOS text when formsAllowed is false, or when the bytes hold
/// a NUL (a binary file), or when they are not UTF-8 with a character of several bytes, every LF
/// follows a CR, and there is a CR LF or a byte from 80h up. The blank form for an empty file or
/// ASCII without a line end. Every other file is a Linux text, with LF lines when most of its
/// lines end so, and with the byte order mark it may start with.
TextForm FormOfFile(std::string_view bytes, bool formsAllowed);

/// The edited text of a file's bytes: the bytes without the byte order mark of form.
std::string_view TextOfFile(TextForm form, std::string_view bytes);

/// What a file in form starts with before its text: the byte order mark, or nothing.
std::string_view FilePrefix(TextForm form);

/// "UTF-8" for a Linux text with CR LF lines, "UTF-8, LF" for LF lines, empty for a DOS text.
std::string FormName(TextForm form);
