/*
 * Frames a help viewer in a centred window with two scroll bars, and handles cancelling. The
 * constructor wires the parts together; afterwards the viewer does the paging and the window only
 * reacts to Esc and cmCancel.
 */
#include "platform/ui/help/THelpWindow.h"

#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/help/THelpViewer.h"

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context)
    : TWindow(TRect(0, 0, 66, 18), "Hilfe", wnNoNumber) {
    options |= ofCentered;
    // Both bars must exist before the viewer, whose constructor already sets their ranges.
    TScrollBar* hBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect inside = GetExtent();
    // Leaves the frame free: 66 by 18 becomes 64 by 16.
    inside.Grow(-1, -1);
    viewer = new THelpViewer(inside, hBar, vBar, std::move(file), context);
    Insert(viewer);
}

TPalette& THelpWindow::GetPalette() const {
    static TPalette helpPalette(std::string_view("\x40\x41\x42\x43\x44\x45\x46\x47", 8));
    return helpPalette;
}

void THelpWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    bool cancel = (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
                  (event.what == evCommand && event.message.command == cmCancel);
    if (!cancel) return;
    if (state & sfModal)
        EndModal(cmCancel);
    else
        Close();
    ClearEvent(event);
}
