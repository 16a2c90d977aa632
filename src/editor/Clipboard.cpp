#include "editor/Clipboard.h"

#include "editor/Editor.h"
#include "platform/text/Cp437.h"
#include "platform/ui/core/TProgram.h"

TEditor* Clipboard = nullptr;

namespace {

// The clipboard's selection for the other programs of the desktop: UTF-8 with LF line ends, tabs
// kept, every other byte as the glyph it shows. Copying nothing leaves the desktop's clipboard alone.
void HandToHostClipboard(const GapBuffer& clipboard) {
    if (TProgram::Application == nullptr) return;
    std::string text;
    for (unsigned p = clipboard.selStart; p < clipboard.selEnd; ++p) {
        const std::uint8_t ch = clipboard.BufChar(p);
        if (ch == '\r' && p + 1 < clipboard.selEnd && clipboard.BufChar(p + 1) == '\n') continue;
        if (ch == '\r' || ch == '\n' || ch == '\t')
            text += ch == '\t' ? '\t' : '\n';
        else
            text::AppendUtf8(text, text::Cp437ToUnicode(ch));
    }
    TProgram::Application->Terminal().SetHostClipboard(text);
}

} // namespace

bool TEditor::IsClipboard() const {
    return Clipboard == this;
}

bool TEditor::InsertFrom(TEditor* editor) {
    return InsertBuffer(editor->buffer, editor->BufPtr(editor->selStart), editor->selEnd - editor->selStart,
                        canUndo, IsClipboard());
}

bool TEditor::ClipCopy() {
    // Copying nothing would empty the clipboard.
    if (Clipboard == nullptr || Clipboard == this || !HasSelection()) return false;
    const bool copied = Clipboard->InsertFrom(this);
    if (copied && selStart != selEnd) HandToHostClipboard(*Clipboard);
    selecting = false;
    Update(ufUpdate);
    return copied;
}

void TEditor::ClipCut() {
    if (ClipCopy()) DeleteSelect();
}

void TEditor::ClipPaste() {
    // Pasting nothing would delete what is marked.
    if (Clipboard != nullptr && Clipboard != this && Clipboard->HasSelection()) InsertFrom(Clipboard);
}
