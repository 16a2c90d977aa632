#pragma once
// The menu bar: one line of titles with hot letters; each title drops down its box.
#include "platform/ui/menus/TMenuView.h"

class TMenuBar : public TMenuView {
public:
    /// A bar over bounds (one line) that owns the tree aMenu; follows the owner's width.
    TMenuBar(const TRect& bounds, TMenu aMenu);

    /// The titles; the highlighted one while the menu is open.
    void Draw() override;
    /// The title's cells with one blank on either side; empty when it does not fit the line.
    TRect GetItemRect(const TMenuItem* item) const override;
    /// Below the title, starting one column to its left.
    TRect SubMenuBounds(const TMenuItem* item) const override;

protected:
    /// The bar is laid out on one line.
    bool IsBar() const override { return true; }

private:
    TMenu tree_;
};
