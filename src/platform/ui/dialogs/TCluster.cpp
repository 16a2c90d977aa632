/*
 * Lays out marked items in columns and lets keys and the mouse move among them and press them. The
 * base class handles layout, drawing and events, and asks the derived classes through Mark, Press
 * and MovedTo what the shared 16-bit value means. Items are numbered down each column, so Column,
 * Row, DrawBox and FindSel must agree on size.y rows per column. sel is only the cursor; check
 * boxes change value on Press alone, radio buttons also when the cursor moves by key.
 */
#include "platform/ui/dialogs/TCluster.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/core/HotKey.h"
#include "platform/ui/core/TGroup.h"
#include "platform/ui/dialogs/CtrlToArrow.h"

TCluster::TCluster(const TRect& bounds, std::initializer_list<std::string_view> aStrings) : TView(bounds) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    state |= sfCursorVis;
    for (std::string_view s : aStrings)
        strings.emplace_back(s);
}

TPalette& TCluster::GetPalette() const {
    static TPalette palette(cpCluster);
    return palette;
}

// Adds up the widths of the full columns before the item. With 2 rows and texts 4, 6 and 3 cells
// wide, items 0 and 1 are at column 0 and item 2 is at 6 + 6 = 12. A height below 1 counts as one
// row, here and in Row, which avoids a division by zero.
int TCluster::Column(int item) const {
    int rows = std::max(size.y, 1);
    int column = 0;
    // Each column is as wide as its longest text plus the icon and a blank.
    for (int first = 0; first + rows <= item; first += rows) {
        int width = 0;
        for (int i = first; i < first + rows && i < static_cast<int>(strings.size()); ++i)
            width = std::max(width, CStrLen(strings[static_cast<std::size_t>(i)]));
        column += width + 6;
    }
    return column;
}

int TCluster::Row(int item) const {
    return item % std::max(size.y, 1);
}

// Steps to the last column that starts at or before p.x, then adds the row. In a last column that
// is not full, the rows below its final item give -1.
int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p)) return -1;
    int rows = std::max(size.y, 1);
    int first = 0;
    while (first + rows < static_cast<int>(strings.size()) && p.x >= Column(first + rows))
        first += rows;
    int item = first + p.y;
    return item < static_cast<int>(strings.size()) ? item : -1;
}

void TCluster::DrawBox(std::string_view icon, std::uint8_t marker) {
    TAttrPair normal = GetColor(0x0301);
    TAttrPair selected = GetColor(0x0402);
    int count = static_cast<int>(strings.size());
    int rows = std::max(size.y, 1);
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), size.x);
        for (int item = y; item < count; item += rows) {
            int col = Column(item);
            if (col >= size.x) break;
            TAttrPair color = (item == sel && GetState(sfSelected)) ? selected : normal;
            // The item's colour fills up to the next column, or to the right edge in the last one,
            // so the highlight covers more than the text.
            int next = item + rows < count ? Column(item + rows) : size.x;
            b.MoveChar(col, ' ', static_cast<std::uint8_t>(color & 0xFF), std::min(next, size.x) - col);
            b.MoveStr(col, icon, static_cast<std::uint8_t>(color & 0xFF));
            if (Mark(item)) b.PutChar(col + 2, marker);
            b.MoveCStr(col + 5, strings[static_cast<std::size_t>(item)], color);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    SetCursor(Column(sel) + 2, Row(sel));
}

void TCluster::MovedTo(int) {}

// sel is set before MovedTo and the redraw comes last, so a value changed by the hook is already
// on the screen.
void TCluster::MoveSel(int item) {
    sel = item;
    MovedTo(sel);
    DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    int count = static_cast<int>(strings.size());
    // With no items the wrap-around below would set sel to -1.
    if (count == 0) return;

    if (event.what == evMouseDown) {
        TPoint mouse = MakeLocal(event.mouse.where);
        int item = FindSel(mouse);
        if (item != -1) {
            // Set directly rather than through MoveSel, so MovedTo is not called: a radio button's
            // value stays unchanged if the mouse is released elsewhere.
            sel = item;
            DrawView();
        }
        do {
            mouse = MakeLocal(event.mouse.where);
            // The cursor shows only while the mouse is over the pressed item, as a sign that
            // releasing there will press it.
            if (FindSel(mouse) == sel)
                ShowCursor();
            else
                HideCursor();
        } while (MouseEvent(event, evMouseMove));
        ShowCursor();
        if (item != -1 && FindSel(MakeLocal(event.mouse.where)) == sel) {
            Press(sel);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;

    if (GetState(sfFocused)) {
        int rows = std::max(size.y, 1);
        switch (CtrlToArrow(event.keyDown.keyCode)) {
        case kbUp:
            // Up and down wrap around: with 3 items, up from 0 goes to 2 and down from 2 goes to
            // 0.
            MoveSel(sel > 0 ? sel - 1 : count - 1);
            ClearEvent(event);
            return;
        case kbDown:
            MoveSel(sel + 1 < count ? sel + 1 : 0);
            ClearEvent(event);
            return;
        case kbLeft:
            // Left and right jump a whole column, that is, rows items. They do not wrap, but the
            // key is consumed even when there is no item to go to.
            if (sel - rows >= 0) MoveSel(sel - rows);
            ClearEvent(event);
            return;
        case kbRight:
            if (sel + rows < count) MoveSel(sel + rows);
            ClearEvent(event);
            return;
        default:
            break;
        }
        if (event.keyDown.CharCode() == ' ' &&
            (event.keyDown.controlKeyState & (kbAltShift | kbCtrlShift)) == 0) {
            Press(sel);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
    // The first item with a matching letter wins. Plain letters count while the cluster has the
    // focus or its owner is in the post-process phase; otherwise Alt is needed.
    for (int i = 0; i < count; ++i) {
        std::uint8_t hot = HotKey(strings[static_cast<std::size_t>(i)]);
        if (IsHotKeyPress(event.keyDown, hot, owner, GetState(sfFocused))) {
            Select();
            MoveSel(i);
            Press(i);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
}

void TCluster::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfFocused)) DrawView();
}

std::size_t TCluster::DataSize() {
    return sizeof(std::uint16_t);
}

// rec must have room for DataSize() bytes; memcpy makes no demand on its alignment.
void TCluster::GetData(void* rec) {
    std::memcpy(rec, &value, sizeof value);
}

void TCluster::SetData(const void* rec) {
    std::memcpy(&value, rec, sizeof value);
    DrawView();
}

void TCheckBoxes::Draw() {
    DrawBox(" [ ] ", 'X');
}

// value has 16 bits, so items from 16 on are never marked and Press ignores them. A value of
// 0x0005 marks items 0 and 2.
bool TCheckBoxes::Mark(int item) {
    return item < 16 && (value & (1u << item)) != 0;
}

void TCheckBoxes::Press(int item) {
    if (item < 16) value = static_cast<std::uint16_t>(value ^ (1u << item));
}

void TRadioButtons::Draw() {
    DrawBox(" ( ) ", 0x07);
}

bool TRadioButtons::Mark(int item) {
    return item == value;
}

void TRadioButtons::Press(int item) {
    value = static_cast<std::uint16_t>(item);
}

void TRadioButtons::MovedTo(int item) {
    value = static_cast<std::uint16_t>(item);
}

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    // A value beyond the last item is kept, so nothing is marked and the cursor goes to item 0:
    // with 3 items, value 7 gives sel 0.
    sel = value < strings.size() ? value : 0;
}
