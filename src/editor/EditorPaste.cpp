#include <string>

#include "editor/Editor.h"
#include "editor/EditorDialog.h"
#include "platform/ui/core/PasteText.h"

namespace {

// The pasted bytes with every CR, LF and CR LF as the text's own line end.
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out += c;
            continue;
        }
        out += lineBreak;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

} // namespace

void TEditor::InsertPaste(std::string_view utf8) {
    keyState = 0;
    // A Linux text takes every character as it came; a DOS text its CP437 form.
    PasteText paste;
    if (kind == TextKind::Linux)
        paste.text = utf8;
    else
        paste = Cp437Paste(utf8);
    const std::string block = WithLineBreaks(paste.text, LineBreak());
    if (block.empty()) return;
    if (block.size() > MaxBufLength) {
        EditorDialog(edOutOfMemory, nullptr);
        return;
    }
    const bool centre = !CursorVisible();
    Lock();
    // One insertion: no automatic indent, and the undo record takes it as a whole.
    NewUndoStep();
    const bool inserted = InsertText(reinterpret_cast<const std::uint8_t*>(block.data()),
                                     static_cast<unsigned>(block.size()), false);
    NewUndoStep();
    if (inserted) TrackCursor(centre);
    Unlock();
    if (inserted && paste.replaced > 0) EditorDialog(edPasteReplaced, &paste.replaced);
}
