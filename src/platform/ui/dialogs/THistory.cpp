/*
 * Records the texts of an input line and lets the user pick an earlier one. The button stores the
 * linked line's text when the list opens and on cmRecordHistory, runs a window over its owner, and
 * copies the chosen entry back into the line. The viewer keeps no entries itself but asks the
 * shared history list by index each time.
 */
#include "platform/ui/dialogs/THistory.h"

#include <algorithm>

#include "platform/text/Cp437.h"
#include "platform/ui/core/TGroup.h"
#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/CtrlToArrow.h"
#include "platform/ui/dialogs/HistoryList.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TInputLine.h"

// --- THistoryViewer

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               std::uint8_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
    SetRange(HistoryCount(aHistoryId));
    // Entry 0 is normally the text Open has just recorded, so the one before it is offered; a
    // single entry has no item 1 to go to.
    if (range > 1) FocusItem(1);
    if (hScrollBar != nullptr) hScrollBar->SetRange(0, std::max(0, HistoryWidth() - size.x + 3));
}

TPalette& THistoryViewer::GetPalette() const {
    static TPalette palette(cpHistoryViewer);
    return palette;
}

// The conversion comes before the cut, so maxLen counts CP437 characters and not UTF-8 bytes. A
// negative maxLen gives an empty text.
std::string THistoryViewer::GetText(int item, int maxLen) {
    const std::string entry =
        utf8 ? text::HostToCp437(HistoryStr(historyId, item)) : HistoryStr(historyId, item);
    return entry.substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

int THistoryViewer::HistoryWidth() const {
    int width = 0;
    for (int i = 0; i < HistoryCount(historyId); ++i)
        width = std::max(width, static_cast<int>(HistoryStr(historyId, i).size()));
    return width;
}

// The keys that close the window are taken before the list class can see them.
void THistoryViewer::HandleEvent(TEvent& event) {
    if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        EndModal(cmOK);
        ClearEvent(event);
    } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
               (event.what == evCommand && event.message.command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

// --- THistoryWindow

THistoryWindow::THistoryWindow(const TRect& bounds, std::uint8_t aHistoryId)
    : TWindow(bounds, "", wnNoNumber) {
    flags = wfClose;
    TRect r = GetExtent();
    // Keeps the list inside the window's frame.
    r.Grow(-1, -1);
    TScrollBar* hBar = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* vBar = StandardScrollBar(sbVertical | sbHandleKeyboard);
    viewer = new THistoryViewer(r, hBar, vBar, aHistoryId);
    Insert(viewer);
}

TPalette& THistoryWindow::GetPalette() const {
    static TPalette historyPalette(cpHistoryWindow);
    return historyPalette;
}

// Reads the stored entry and not the viewer's GetText, whose text may be cut or have '?' for
// characters outside CP437.
std::string THistoryWindow::GetSelection() {
    return HistoryStr(viewer->historyId, viewer->focused);
}

// --- THistory

THistory::THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // Post-processing lets the button see the Down key that the focused input line leaves
    // unhandled; the broadcast mask lets cmRecordHistory through.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette& THistory::GetPalette() const {
    static TPalette palette(cpHistory);
    return palette;
}

void THistory::Draw() {
    TDrawBuffer b;
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
    WriteLine(0, 0, size.x, size.y, b);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
    auto* window = new THistoryWindow(bounds, historyId);
    window->helpCtx = link->helpCtx;
    // Set before the window runs, so the viewer draws the entries in the line's encoding.
    window->viewer->utf8 = link->utf8;
    return window;
}

void THistory::RecordHistory(std::string_view text) {
    HistoryAdd(historyId, text);
}

// Gives up when the line cannot be focused. The current text is recorded before the window is
// built, because the viewer takes its number of entries in its constructor.
void THistory::Open() {
    if (owner == nullptr || !link->Focus()) return;
    RecordHistory(link->Data);
    // Over the input line, one column wider on each side, reaching a few rows below it.
    TRect r = link->GetBounds();
    // A line at columns 10 to 29 in row 5 gets a window at columns 9 to 30, rows 4 to 11, with 6
    // rows for entries inside the frame.
    r.a.x--;
    r.b.x++;
    r.a.y--;
    r.b.y += 7;
    r.Intersect(owner->GetExtent());
    // Taken off after the clipping, so a window cut at the owner's bottom edge still leaves its
    // last row free.
    r.b.y--;
    THistoryWindow* window = InitHistoryWindow(r);
    if (window == nullptr) return;
    // The list offers the entry before the current text; with no text of its own, the newest.
    if (HistoryStr(historyId, 0) != link->Data) window->viewer->FocusItemNum(0);
    if (owner->ExecView(window) == cmOK) {
        // An entry is taken whole: it holds a name the line had, and a cut name is another one.
        link->Data = window->GetSelection();
        link->SelectAll(true);
        link->DrawView();
    }
    // The window must live until GetSelection has read its viewer.
    Destroy(window);
}

void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    bool open = event.what == evMouseDown ||
                (event.what == evKeyDown && CtrlToArrow(event.keyDown.keyCode) == kbDown &&
                 link->GetState(sfFocused));
    if (open) {
        Open();
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmRecordHistory) {
        // The event is not cleared, so other history buttons in the dialog can record their lines
        // too.
        RecordHistory(link->Data);
    }
}
