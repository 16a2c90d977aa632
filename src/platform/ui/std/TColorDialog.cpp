/*
 * Edits its own copy of a palette through two linked lists and a set of selectors that report to
 * the dialog by broadcast. Focusing a group refills the item list, focusing an item loads its
 * attribute into the selectors and the sample, and a selector's choice is written back into that
 * item's entry. Loading uses the setters that do not broadcast, so an update does not come back as
 * a new choice. The caller gets the result through GetData.
 */
#include "platform/ui/std/TColorDialog.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/core/TProgram.h"
#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TLabel.h"

namespace {

// Keeps the low eight bits of the number carried in the info pointer.
std::uint8_t InfoByte(const TEvent& event) {
    return static_cast<std::uint8_t>(event.message.InfoLong());
}

} // namespace

// itemFocus_ is sized from the member groups, which is declared before it and already holds the
// moved list.
TColorDialog::TColorDialog(const TPalette& aPalette, std::vector<TColorGroup> aGroups)
    : TDialog(TRect(0, 0, 64, 18), "Farben"), pal(aPalette), groups(std::move(aGroups)),
      itemFocus_(groups.size(), 0) {
    options |= ofCentered;

    auto* groupBar = new TScrollBar(TRect(18, 3, 19, 15));
    Insert(groupBar);
    // The list keeps a reference to groups and takes its range once, and the item list later
    // points at single elements. Adding or removing groups afterwards would leave both out of
    // step.
    groupList = new TColorGroupList(TRect(3, 3, 18, 15), groupBar, groups);
    Insert(groupList);
    Insert(new TLabel(TRect(2, 2, 10, 3), "~G~ruppe", groupList));

    auto* itemBar = new TScrollBar(TRect(42, 3, 43, 15));
    Insert(itemBar);
    itemList = new TColorItemList(TRect(21, 3, 42, 15), itemBar);
    Insert(itemList);
    Insert(new TLabel(TRect(20, 2, 29, 3), "~B~ereich", itemList));

    // Either the monochrome choice or the pair of colour selectors is created; the others stay
    // null, which ShowIndex tests before using them.
    if (TProgram::AppPalette == apMonochrome) {
        monoSel = new TMonoSelector(TRect(44, 3, 62, 7));
        Insert(monoSel);
        Insert(new TLabel(TRect(43, 2, 50, 3), "~F~arbe", monoSel));
    } else {
        forSel = new TColorSelector(TRect(45, 3, 57, 7), TColorSelectorKind::Foreground);
        Insert(forSel);
        Insert(new TLabel(TRect(44, 2, 57, 3), "~V~ordergrd.", forSel));
        bakSel = new TColorSelector(TRect(45, 9, 57, 11), TColorSelectorKind::Background);
        Insert(bakSel);
        Insert(new TLabel(TRect(44, 8, 57, 9), "~H~intergrd.", bakSel));
    }
    display = new TColorDisplay(TRect(45, 12, 59, 14), "Text ");
    Insert(display);

    Insert(new TButton(TRect(40, 15, 50, 17), "O~K~", cmOK, bfDefault));
    Insert(new TButton(TRect(51, 15, 61, 17), "Abbruch", cmCancel, bfNormal));

    // Must follow the creation of the item list and the display, because ShowGroup uses both
    // without a null test.
    ShowGroup(0);
    groupList->Select();
}

// Entries count from 1, so 0 is free to mean "no entry". It is returned for an empty group and for
// an item whose index lies beyond the palette.
std::uint8_t TColorDialog::CurrentIndex() const {
    const TColorGroup* group = itemList->Group();
    if (group == nullptr || itemList->focused >= static_cast<int>(group->items.size())) return 0;
    std::uint8_t index = group->items[static_cast<std::size_t>(itemList->focused)].index;
    return index <= pal.Size() ? index : 0;
}

void TColorDialog::ShowGroup(int group) {
    if (group < 0 || group >= static_cast<int>(groups.size())) return;
    group_ = group;
    // Restores the item last focused in this group, so switching away and back keeps the place.
    itemList->SetGroup(&groups[static_cast<std::size_t>(group)], itemFocus_[static_cast<std::size_t>(group)]);
    ShowIndex();
}

void TColorDialog::ShowIndex() {
    std::uint8_t index = CurrentIndex();
    std::uint8_t attr = index != 0 ? pal[index] : 0;
    if (forSel != nullptr) forSel->SetColor(attr & 0x0F);
    // Bit 7 is left out: attribute 0x9E shows foreground 14 and background 1.
    if (bakSel != nullptr) bakSel->SetColor((attr >> 4) & 0x07);
    if (monoSel != nullptr) monoSel->SetAttribute(attr);
    display->SetColor(attr);
}

void TColorDialog::SetAttribute(std::uint8_t attr) {
    std::uint8_t index = CurrentIndex();
    if (index == 0) return;
    pal[index] = attr;
    display->SetColor(attr);
}

void TColorDialog::HandleEvent(TEvent& event) {
    TDialog::HandleEvent(event);
    if (event.what != evBroadcast) return;
    std::uint8_t index = CurrentIndex();
    std::uint8_t attr = index != 0 ? pal[index] : 0;
    switch (event.message.command) {
    case cmColorGroupFocused:
        ShowGroup(static_cast<int>(event.message.InfoLong()));
        break;
    case cmColorIndexChanged:
        // Reads the focus from the list, not from the message; this works because the list moves
        // its focus before it broadcasts.
        if (group_ < static_cast<int>(itemFocus_.size()))
            itemFocus_[static_cast<std::size_t>(group_)] = itemList->focused;
        ShowIndex();
        break;
    case cmColorForegroundChanged:
        // Replaces the low nibble only: 0x17 with foreground 14 becomes 0x1E.
        SetAttribute(static_cast<std::uint8_t>((attr & 0xF0) | (InfoByte(event) & 0x0F)));
        break;
    case cmColorBackgroundChanged:
        // The blink bit stays as it was; the selector offers only the eight low colours.
        SetAttribute(static_cast<std::uint8_t>((attr & 0x8F) | ((InfoByte(event) & 0x07) << 4)));
        break;
    case cmColorAttributeChanged:
        SetAttribute(InfoByte(event));
        break;
    default:
        return;
    }
    ClearEvent(event);
}

std::size_t TColorDialog::DataSize() {
    return static_cast<std::size_t>(pal.Size());
}

// rec must have room for DataSize() bytes; no terminator is written.
void TColorDialog::GetData(void* rec) {
    std::string_view bytes = pal.Bytes();
    std::memcpy(rec, bytes.data(), bytes.size());
}

void TColorDialog::SetData(const void* rec) {
    // The length comes from the present palette, so rec must hold that many bytes and the number
    // of entries does not change.
    pal.Assign(std::string_view(static_cast<const char*>(rec), DataSize()));
    ShowIndex();
}
