/*
 * Shows numbered items in one or more columns, filled from top to bottom, and keeps one of them
 * focused. Keys, mouse and wheel lead to FocusItemNum, which limits the number, and on to
 * FocusItem, which updates the vertical bar, scrolls and redraws; with a vertical bar, the wheel
 * moves the bar instead. Changes of that bar come back as broadcasts and take the same path.
 * Derived classes supply the text through GetText and set the count with SetRange.
 */
#include "platform/ui/dialogs/TListViewer.h"

#include <algorithm>

#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/CtrlToArrow.h"

namespace {
constexpr std::uint8_t divider = 0xB3; // │
// Items moved per unit of event.mouse.wheel: a value of -2 goes back six.
constexpr int wheelStep = 3;
} // namespace

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max(aNumCols, 1)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    if (vScrollBar != nullptr) {
        // With one column a page step is one row short of the height, so one row of the old page
        // stays in view.
        int pgStep = numCols == 1 ? size.y - 1 : size.y * numCols;
        vScrollBar->SetStep(std::max(pgStep, 1), 1);
    }
    if (hScrollBar != nullptr) hScrollBar->SetStep(std::max(size.x / numCols, 1), 1);
}

TPalette& TListViewer::GetPalette() const {
    static TPalette palette(cpListViewer);
    return palette;
}

int TListViewer::ColumnWidth() const {
    // The extra column is for the divider, and it pushes the last one out of view. With size.x 21
    // and two columns the width is 11: the dividers fall on columns 10 and 21, and 21 is already
    // outside.
    return size.x / numCols + 1;
}

std::string TListViewer::GetText(int, int) {
    return {};
}

bool TListViewer::IsSelected(int item) {
    return item == focused;
}

void TListViewer::Draw() {
    bool active = GetState(sfSelected) && GetState(sfActive);
    auto normal = static_cast<std::uint8_t>(GetColor(active ? 1 : 2) & 0xFF);
    auto focusedColor = static_cast<std::uint8_t>(GetColor(3) & 0xFF);
    auto selectedColor = static_cast<std::uint8_t>(GetColor(4) & 0xFF);
    auto dividerColor = static_cast<std::uint8_t>(GetColor(5) & 0xFF);
    int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    int colWidth = ColumnWidth();
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        for (int col = 0; col < numCols; ++col) {
            // Items run down each column: with five rows and topItem 10, column 1, row 2 shows
            // item 17.
            int item = col * size.y + y + topItem;
            int x = col * colWidth;
            std::uint8_t color = normal;
            if (active && item == focused && range > 0) {
                color = focusedColor;
                SetCursor(x + 1, y);
            } else if (item < range && IsSelected(item)) {
                color = selectedColor;
            }
            b.MoveChar(x, ' ', color, colWidth);
            if (item < range) {
                // The text is requested with the scrolled-off part included, because the first
                // indent characters are then skipped. Colour 0 in MoveStr keeps the colour that
                // MoveChar has just laid down.
                std::string text = GetText(item, colWidth + indent);
                if (static_cast<int>(text.size()) > indent)
                    b.MoveStr(x + 1,
                              std::string_view(text).substr(static_cast<std::size_t>(indent),
                                                            static_cast<std::size_t>(colWidth - 2)),
                              0);
            }
            b.MoveChar(x + colWidth - 1, divider, dividerColor, 1);
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

// The item is not checked against range here; FocusItemNum does that for callers with an unchecked
// number.
void TListViewer::FocusItem(int item) {
    focused = item;
    // focused is already set, so a change message coming back from the bar finds equal values in
    // FocusByScrollBar and ends there.
    if (vScrollBar != nullptr) vScrollBar->SetValue(item);
    int rows = std::max(size.y, 1);
    int page = rows * numCols;
    if (item < topItem) {
        // Several columns scroll by whole columns, so topItem is rounded down to a multiple of the
        // row count.
        topItem = numCols == 1 ? item : item - item % rows;
    } else if (item >= topItem + page) {
        // One column puts the item in the last row: item 7 with five rows gives topItem 3. Two
        // columns put it in the last column: item 12 gives 12 - 2 - 5 = 5, showing 5 to 14.
        topItem = numCols == 1 ? item - rows + 1 : item - item % rows - rows * (numCols - 1);
    }
    topItem = std::max(topItem, 0);
    DrawView();
}

void TListViewer::FocusItemNum(int item) {
    if (range <= 0) return;
    FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SelectItem(int) {
    // The list itself goes along as the sender, so a receiver can tell several lists apart.
    Message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetRange(int aRange) {
    range = std::max(aRange, 0);
    // The focus is limited before topItem, which depends on it. Shrinking from 10 to 3 items with
    // focus 7 and topItem 5 makes both 2; an empty list leaves both at 0.
    if (focused >= range) focused = std::max(range - 1, 0);
    if (topItem > focused) topItem = focused;
    if (vScrollBar != nullptr)
        vScrollBar->SetParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep, vScrollBar->arStep);
    DrawView();
}

void TListViewer::FocusByScrollBar() {
    // The caller must have checked that vScrollBar exists.
    if (vScrollBar->value != focused) FocusItemNum(vScrollBar->value);
}

void TListViewer::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        // The bars follow the active and visible states only; a change of sfSelected just redraws
        // the list in its other colours.
        bool show = GetState(sfActive) && GetState(sfVisible);
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (bar == nullptr) continue;
            if (show)
                bar->Show();
            else
                bar->Hide();
        }
        DrawView();
    }
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        TrackPress(event);
        ClearEvent(event);
        break;
    case evMouseWheel:
        // Outside the view, or with no items, the event stays uncleared for other views.
        if (!MouseInView(event.mouse.where) || range == 0) return;
        // With a bar only its value is moved; the focus follows through the bar's change
        // broadcast.
        if (vScrollBar != nullptr)
            vScrollBar->SetValue(vScrollBar->value + event.mouse.wheel * wheelStep);
        else
            FocusItemNum(focused + event.mouse.wheel * wheelStep);
        ClearEvent(event);
        break;
    case evKeyDown:
        if (MoveByKey(event.keyDown)) ClearEvent(event);
        break;
    case evBroadcast:
        ScrollBarMessage(event);
        break;
    default:
        break;
    }
}

void TListViewer::TrackPress(TEvent& event) {
    const int colWidth = ColumnWidth();
    // This is read before the loop because MouseEvent replaces the event with later ones.
    const bool doubleClick = (event.mouse.eventFlags & meDoubleClick) != 0;
    do {
        TPoint mouse = MakeLocal(event.mouse.where);
        int item;
        if (MouseInView(event.mouse.where)) {
            item = mouse.y + size.y * (mouse.x / colWidth) + topItem;
        } else if (event.what == evMouseAuto) {
            // Held outside the list: keep scrolling towards the mouse.
            item = mouse.y < 0 ? focused - 1 : mouse.y >= size.y ? focused + 1 : focused;
        } else {
            item = focused;
        }
        // A press below the last item is ignored. Going above the first gives -1, which
        // FocusItemNum raises to 0.
        if (item != focused && item < range) FocusItemNum(item);
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (doubleClick && focused < range) SelectItem(focused);
}

bool TListViewer::MoveByKey(const KeyDownEvent& key) {
    if (key.CharCode() == ' ' && focused < range && (key.controlKeyState & (kbAltShift | kbCtrlShift)) == 0) {
        SelectItem(focused);
        return true;
    }
    const int page = size.y * numCols;
    int item;
    switch (CtrlToArrow(key.keyCode)) {
    case kbUp:
        item = focused - 1;
        break;
    case kbDown:
        item = focused + 1;
        break;
    case kbRight:
        // With a single column Left and Right are not used, so the keys remain for others, such as
        // a horizontal scroll bar.
        if (numCols == 1) return false;
        item = focused + size.y;
        break;
    case kbLeft:
        if (numCols == 1) return false;
        item = focused - size.y;
        break;
    case kbPgDn:
        item = focused + page;
        break;
    case kbPgUp:
        item = focused - page;
        break;
    case kbHome:
        // Home and End stay within the visible page, while Ctrl+PgUp and Ctrl+PgDn go to the ends
        // of the list. With a page of 10 and topItem 5, End asks for item 14.
        item = topItem;
        break;
    case kbEnd:
        item = topItem + page - 1;
        break;
    case kbCtrlPgDn:
        item = range - 1;
        break;
    case kbCtrlPgUp:
        item = 0;
        break;
    default:
        return false;
    }
    // Targets outside the list are limited here, so Up on item 0 stays there and the key still
    // counts as used.
    FocusItemNum(item);
    return true;
}

void TListViewer::ScrollBarMessage(const TEvent& event) {
    if (!(options & ofSelectable)) return;
    if (event.message.command == cmScrollBarClicked &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        Select();
    } else if (event.message.command == cmScrollBarChanged) {
        // The null checks keep a broadcast without a sender from matching a bar the list does not
        // have. A horizontal change needs only a redraw, since Draw reads the bar's value.
        if (vScrollBar != nullptr && event.message.infoPtr == vScrollBar)
            FocusByScrollBar();
        else if (hScrollBar != nullptr && event.message.infoPtr == hScrollBar)
            DrawView();
    }
}
