#include "editor/EditWindow.h"

#include "editor/EditorCommands.h"
#include "editor/FileEditor.h"
#include "editor/Indicator.h"
#include "editor/TextForm.h"
#include "platform/ui/core/TFrame.h"
#include "platform/ui/core/TScrollBar.h"

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, short aNumber)
    : TWindow(bounds, "", aNumber) {
    options |= ofTileable;
    palette = wpBlueWindow;

    auto* hScrollBar = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
    hScrollBar->Hide();
    Insert(hScrollBar);

    auto* vScrollBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
    vScrollBar->Hide();
    Insert(vScrollBar);

    auto* indicator = new TIndicator(TRect(2, size.y - 1, 16, size.y));
    indicator->Hide();
    Insert(indicator);

    TRect inside = GetExtent();
    inside.Grow(-1, -1);
    editor = new TFileEditor(inside, hScrollBar, vScrollBar, indicator, fileName);
    Insert(editor);
}

void TEditWindow::Close() {
    // The clipboard lives as long as the program; closing its window only puts it away.
    if (editor->IsClipboard())
        Hide();
    else
        TWindow::Close();
}

std::string TEditWindow::GetTitle(int maxSize) const {
    if (editor->IsClipboard()) return "Clipboard";
    // A file not kept as its bytes says in which form it is saved.
    const std::string formName = FormName(editor->form);
    const std::string form = formName.empty() ? "" : " (" + formName + ")";
    const std::string name = editor->fileName.empty() ? "Unbenannt" : editor->fileName;
    if (maxSize <= 0 || static_cast<int>(name.size() + form.size()) <= maxSize) return name + form;
    // The end of a long path names the file; keep that, and the form after it.
    const int room = maxSize - static_cast<int>(form.size());
    if (room <= 3) return (name + form).substr(name.size() + form.size() - static_cast<std::size_t>(maxSize));
    return "..." + name.substr(name.size() - static_cast<std::size_t>(room - 3)) + form;
}

void TEditWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
        if (frame != nullptr) frame->DrawView();
        ClearEvent(event);
    }
}
