/*
 * Holds the strings behind a list viewer and moves list and focus in and out through TListBoxRec.
 * The sorted variant orders its copy before handing it to TListBox::NewList, then matches typed
 * characters against it through prefix_. Item numbers, including the record's selection, therefore
 * refer to the sorted order there.
 */
#include "platform/ui/dialogs/TListBox.h"
#include "platform/text/GermanText.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/DosName.h"

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    SetRange(0);
}

void TListBox::NewList(const std::vector<std::string>& aList) {
    // The strings are replaced before SetRange, which redraws and so may already ask GetText for
    // them.
    items_ = aList;
    focused = 0;
    topItem = 0;
    SetRange(static_cast<int>(items_.size()));
    if (range > 0) FocusItem(0);
    DrawView();
}

std::string TListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

std::size_t TListBox::DataSize() {
    return sizeof(TListBoxRec);
}

void TListBox::GetData(void* rec) {
    TListBoxRec data;
    // The record is read first so that its items pointer is written back unchanged. Copying bytes
    // also puts no alignment demand on rec.
    std::memcpy(&data, rec, sizeof data);
    data.selection = static_cast<std::uint16_t>(focused);
    std::memcpy(rec, &data, sizeof data);
}

void TListBox::SetData(const void* rec) {
    TListBoxRec data;
    std::memcpy(&data, rec, sizeof data);
    // The list is set before the selection, so the selection is limited to the new range. NewList
    // copies the strings, so the pointer is not kept.
    if (data.items != nullptr) NewList(*data.items);
    FocusItemNum(data.selection);
    DrawView();
}

TSortedListBox::TSortedListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListBox(bounds, aNumCols, aScrollBar) {
    state |= sfCursorVis;
}

void TSortedListBox::NewList(const std::vector<std::string>& aList) {
    std::vector<std::string> sorted = aList;
    // Strings that differ only in case keep their given order: b, A, B becomes A, b, B.
    std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& l, const std::string& r) {
        return text::UpperCaseGerman(l) < text::UpperCaseGerman(r);
    });
    prefix_.clear();
    TListBox::NewList(sorted);
}

int TSortedListBox::Search(std::string_view prefix) {
    std::string wanted = text::UpperCaseGerman(prefix);
    // Each item is cut to the prefix length before comparing: with Anna, Bert and Bill, bi finds
    // item 2. An empty prefix matches item 0 of any list that has items.
    for (int i = 0; i < range; ++i)
        if (text::UpperCaseGerman(GetText(i, static_cast<int>(wanted.size()))) == wanted) return i;
    return -1;
}

void TSortedListBox::HandleEvent(TEvent& event) {
    int before = focused;
    if (event.what == evKeyDown && GetState(sfFocused)) {
        std::uint8_t ch = event.keyDown.CharCode();
        bool plain = (event.keyDown.controlKeyState & (kbAltShift | kbCtrlShift)) == 0;
        if (event.keyDown.keyCode == kbBack && !prefix_.empty()) {
            prefix_.pop_back();
            // When the last character of the prefix is removed, the focus stays where it is.
            if (int match = Search(prefix_); match >= 0 && !prefix_.empty()) FocusItem(match);
            DrawView();
            ClearEvent(event);
            return;
        }
        // Space is left to TListViewer, where it selects the item, so a prefix never contains one.
        // With Bert and Bill, b focuses Bert, i moves on to Bill, and an x after that is swallowed
        // without changing the prefix.
        if (plain && ch > ' ' && event.keyDown.keyCode != kbCtrlBack) {
            if (int match = Search(prefix_ + static_cast<char>(ch)); match >= 0) {
                prefix_ += static_cast<char>(ch);
                FocusItem(match);
            }
            DrawView();
            ClearEvent(event);
            return;
        }
    }
    TListBox::HandleEvent(event);
    if (focused != before) prefix_.clear();
}

void TSortedListBox::Draw() {
    TListBox::Draw();
    if (GetState(sfSelected) && GetState(sfActive) && range > 0) {
        int colWidth = size.x / numCols + 1;
        int offset = focused - topItem;
        // This runs after the base Draw, which puts the cursor at the start of the item. With two
        // columns of width 16, five rows, offset 7 and a prefix of two, it goes to column 19, row
        // 2.
        SetCursor((offset / size.y) * colWidth + 1 + static_cast<int>(prefix_.size()), offset % size.y);
    }
}
