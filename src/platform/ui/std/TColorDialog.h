#pragma once
// The colour dialog: a list of colour groups, the items of the focused group, and the colours of
// the focused item's palette entry (foreground and background selectors, or the monochrome
// attributes on a monochrome screen) with a sample. Its data record is the whole palette being
// edited, one byte per entry, entry 1 first.
#include <cstdint>
#include <vector>

#include "platform/ui/core/TPalette.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/std/TColorSelector.h"

class TColorDialog : public TDialog {
public:
    /// "Farben", centred, editing a copy of aPalette (its size is the record's) through aGroups;
    /// the monochrome choice replaces the colour selectors when AppPalette is apMonochrome.
    TColorDialog(const TPalette& aPalette, std::vector<TColorGroup> aGroups);

    TPalette pal;                     ///< the palette being edited
    std::vector<TColorGroup> groups;  ///< what the lists offer
    TColorGroupList* groupList;       ///< the groups
    TColorItemList* itemList;         ///< the items of the focused group
    TColorSelector* forSel = nullptr; ///< foreground colours, none on a monochrome screen
    TColorSelector* bakSel = nullptr; ///< background colours, none on a monochrome screen
    TMonoSelector* monoSel = nullptr; ///< monochrome attributes, only on a monochrome screen
    TColorDisplay* display;           ///< the sample in the edited attribute

    /// Follows the lists and writes the selectors' choices into the focused item's entry.
    void HandleEvent(TEvent& event) override;
    /// The number of palette entries.
    std::size_t DataSize() override;
    /// Writes the edited palette into rec.
    void GetData(void* rec) override;
    /// Takes the palette from rec and shows the focused item's colours.
    void SetData(const void* rec) override;

    /// The palette entry of the focused item, or 0 when there is none.
    std::uint8_t CurrentIndex() const;

private:
    void ShowGroup(int group);
    void ShowIndex();
    void SetAttribute(std::uint8_t attr);

    int group_ = 0;
    std::vector<int> itemFocus_; // the item last focused in each group, kept while switching
};
