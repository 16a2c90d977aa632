/*
 * Lays the top level of a menu tree out as one line of titles. Draw and the base class's searches
 * by mouse and hot letter share GetItemRect, so a title that does not fit is neither drawn nor
 * reachable.
 */
#include "platform/ui/menus/TMenuBar.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu aMenu)
    : TMenuView(bounds, nullptr, nullptr), tree_(std::move(aMenu)) {
    // The base is constructed before tree_, so it starts with a null menu and gets the pointer
    // here.
    menu = &tree_;
    growMode = gfGrowHiX;
    options |= ofPreProcess;
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(0x0301) & 0xFF), size.x);
    for (const TMenuItem& item : menu->items) {
        TRect r = GetItemRect(&item);
        if (r.Empty() || item.IsSeparator()) continue;
        TAttrPair color = ItemColor(item);
        auto text = static_cast<std::uint8_t>(color & 0xFF);
        b.MoveChar(r.a.x, ' ', text, 1);
        b.MoveCStr(r.a.x + 1, item.name, color);
        b.MoveChar(r.b.x - 1, ' ', text, 1);
    }
    WriteLine(0, 0, size.x, 1, b);
}

TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
    int x = 1;
    for (const TMenuItem& p : menu->items) {
        if (p.IsSeparator()) continue;
        // A first title of 5 visible letters takes 7 columns, 1 to 7, and the next one starts at
        // 8.
        int width = CStrLen(p.name) + 2;
        if (&p == item) return x + width <= size.x ? TRect(x, 0, x + width, 1) : TRect();
        x += width;
    }
    return TRect();
}

TRect TMenuBar::SubMenuBounds(const TMenuItem* item) const {
    TRect r = TMenuView::SubMenuBounds(item);
    // The box's frame stands below the title's leading blank.
    --r.a.x;
    return r;
}
