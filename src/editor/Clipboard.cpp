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
    if (Clipboard == nullptr || Clipboard == this) return false;
    const bool copied = Clipboard->InsertFrom(this);
    selecting = false;
    Update(ufUpdate);
    return copied;
}

void TEditor::ClipCut() {
    if (ClipCopy()) DeleteSelect();
}

void TEditor::ClipPaste() {
    if (Clipboard != nullptr && Clipboard != this) InsertFrom(Clipboard);
}
