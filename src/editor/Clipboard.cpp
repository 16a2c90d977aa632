#include "editor/Clipboard.h"

#include "editor/Editor.h"

TEditor* Clipboard = nullptr;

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
