#pragma once
// A scrollable list of items in one or more columns with a focused item, tied to optional
// horizontal and vertical scroll bars.
#include <string>
#include <string_view>

#include "platform/ui/core/TView.h"

class TScrollBar;

/// List viewer: active text, inactive text, focused item, selected item, column divider.
inline constexpr std::string_view cpListViewer{"\x1A\x1A\x1B\x1C\x1D", 5};

class TListViewer : public TView {
public:
    /// A list of aNumCols columns over bounds; the scroll bars (either may be none) belong to
    /// the same owner.
    TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    TScrollBar* hScrollBar; ///< sideways indent of the texts, or none
    TScrollBar* vScrollBar; ///< follows the focused item, or none
    int numCols;            ///< columns side by side
    int topItem = 0;        ///< the first item shown
    int focused = 0;        ///< the item with the cursor
    int range = 0;          ///< number of items

    /// Rows of items, the focused one highlighted while the list is selected and active.
    void Draw() override;
    /// cpListViewer.
    TPalette& GetPalette() const override;
    /// Cursor keys, PgUp/PgDn, Home/End (first and last visible), Ctrl-PgUp/PgDn (first and
    /// last item), Left/Right between columns, Space selects; mouse click focuses, double
    /// click selects; the wheel moves three items per notch; follows its scroll bars.
    void HandleEvent(TEvent& event) override;
    /// Shows the scroll bars while the list is active and visible.
    void SetState(std::uint16_t aState, bool enable) override;

    /// The text of item, at most maxLen characters, CP437.
    virtual std::string GetText(int item, int maxLen);
    /// True when item is marked as selected (drawn in the selected colour).
    virtual bool IsSelected(int item);
    /// Makes item the focused one and scrolls it into view.
    virtual void FocusItem(int item);
    /// Broadcasts cmListItemSelected to the owner.
    virtual void SelectItem(int item);
    /// FocusItem within 0 .. range - 1.
    void FocusItemNum(int item);
    /// New number of items; the focus stays inside.
    void SetRange(int aRange);

private:
    int ColumnWidth() const;
    void FocusByScrollBar();
    /// A press focuses the item under the mouse while held; a double click selects it.
    void TrackPress(TEvent& event);
    /// Moves the focus for a cursor key, or selects with the space bar; false for other keys.
    bool MoveByKey(const KeyDownEvent& key);
    /// A scroll bar of the list was clicked or moved.
    void ScrollBarMessage(const TEvent& event);
};
