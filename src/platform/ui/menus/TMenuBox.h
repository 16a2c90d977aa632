#pragma once
// A framed drop-down box of menu entries: key texts right-aligned, separators as lines across
// the box, a shadow.
#include "platform/ui/menus/TMenuView.h"

class TMenuBox : public TMenuView {
public:
    /// A box for aMenu placed at bounds.a, moved left or up as far as needed to stay inside bounds,
    /// but never up over the menu bar it hangs from.
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);

    /// The box aMenu needs, placed at space.a and kept inside space where it fits; it moves up at
    /// most to row top, and what does not fit below that is cut off at the bottom.
    static TRect FitBounds(const TRect& space, const TMenu* aMenu, int top);
    /// The frame, the entries (highlighted, greyed) and the separator lines.
    void Draw() override;
    /// The row of item inside the frame.
    TRect GetItemRect(const TMenuItem* item) const override;

protected:
    /// Back below the entry it opened from, after the screen changed its size.
    void FollowParent() override;
};
