#include "editor/Clipboard.h"

#include <algorithm>

#include "editor/Editor.h"
#include "editor/EditorDialog.h"
#include "platform/text/Cp437.h"
#include "platform/ui/core/PasteText.h"
#include "platform/ui/core/TProgram.h"

TEditor* Clipboard = nullptr;

namespace {

// The selection of editor as UTF-8 with line breaks as lineBreak, tabs kept, the bytes of a DOS text
// as the glyphs they show; replaced counts the bytes of a Linux text that are not UTF-8 (each a '?').
std::string SelectionAsUtf8(const GapBuffer& editor, std::string_view lineBreak, int& replaced) {
    std::string text;
    for (unsigned p = editor.selStart; p < editor.selEnd;) {
        const std::uint8_t ch = editor.BufChar(p);
        const unsigned next = std::min(editor.NextChar(p), editor.selEnd);
        const bool dos = editor.kind == TextKind::Dos;
        if ((ch == '\r' && (dos || next == p + 2)) || (ch == '\n' && !dos)) {
            text += lineBreak;
        } else if (ch == '\t' || (!dos && ch >= 0x20 && ch < 0x80)) {
            text += static_cast<char>(ch);
        } else if (dos || ch < 0x20) {
            text::AppendUtf8(text, text::Cp437ToUnicode(ch));
        } else {
            for (unsigned q = p; q < next;) {
                const text::Utf8Char unit = text::DecodeUtf8(editor.Slice(q, next));
                if (unit.code) {
                    text::AppendUtf8(text, *unit.code);
                } else {
                    text += '?';
                    ++replaced;
                }
                q += static_cast<unsigned>(unit.length);
            }
        }
        p = next;
    }
    return text;
}

// The clipboard's selection for the other programs of the desktop: UTF-8 with LF line ends.
// Copying nothing leaves the desktop's clipboard alone.
void HandToHostClipboard(const GapBuffer& clipboard) {
    if (TProgram::Application == nullptr) return;
    int replaced = 0;
    TProgram::Application->Terminal().SetHostClipboard(SelectionAsUtf8(clipboard, "\n", replaced));
}

} // namespace

bool TEditor::IsClipboard() const {
    return Clipboard == this;
}

bool TEditor::InsertFrom(TEditor* editor) {
    if (editor->kind == kind && editor->LineBreak() == LineBreak()) {
        // Copied in one piece: the gap must not lie inside the selection.
        editor->GapOutside(editor->selStart, editor->selEnd);
        return InsertBuffer(editor->buffer, editor->BufPtr(editor->selStart),
                            editor->selEnd - editor->selStart, canUndo, IsClipboard());
    }
    // Between a DOS and a Linux text, or texts of other line ends: each character in this text's form.
    int replaced = 0;
    std::string block = SelectionAsUtf8(*editor, LineBreak(), replaced);
    if (kind == TextKind::Dos) {
        PasteText paste = Cp437Paste(block);
        replaced += paste.replaced;
        block = std::move(paste.text);
    }
    const bool inserted = InsertBuffer(reinterpret_cast<const std::uint8_t*>(block.data()), 0,
                                       static_cast<unsigned>(block.size()), canUndo, IsClipboard());
    if (inserted && replaced > 0) EditorDialog(edPasteReplaced, &replaced);
    return inserted;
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
