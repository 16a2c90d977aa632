/*
 * Sizes, places and draws the framed drop-down box of a menu. FitBounds derives the size from the
 * entries and shifts the box into the space offered; the constructor and FollowParent both go
 * through it, so a box is placed by the same rules when built and when moved later. Draw and
 * GetItemRect share one layout: the entry at index i occupies row i + 1, under the top edge.
 */
#include "platform/ui/menus/TMenuBox.h"

#include <algorithm>

#include "platform/ui/core/TGroup.h"
#include "platform/ui/menus/TMenuBar.h"

namespace {

// The CP437 pieces of one row of the box: left margin and edge, fill, right edge and margin.
struct RowChars {
    std::uint8_t left, fill, right;
};
constexpr RowChars topRow{0xDA, 0xC4, 0xBF};       // ┌─┐
constexpr RowChars entryRow{0xB3, ' ', 0xB3};      // │ │
constexpr RowChars separatorRow{0xC3, 0xC4, 0xB4}; // ├─┤
constexpr RowChars bottomRow{0xC0, 0xC4, 0xD9};    // └─┘

constexpr std::uint8_t subMenuMark = 0x10; // ►

// Fills all width cells, so one buffer can serve row after row without leftovers. The edges keep
// the frame colour while fill colours the inside, which lets a highlight span the entry but not
// the border.
void FrameRow(TDrawBuffer& b, const RowChars& c, int width, std::uint8_t frame, std::uint8_t fill) {
    b.MoveChar(0, ' ', frame, 1);
    b.MoveChar(1, c.left, frame, 1);
    b.MoveChar(2, c.fill, fill, width - 4);
    b.MoveChar(width - 2, c.right, frame, 1);
    b.MoveChar(width - 1, ' ', frame, 1);
}

// The highest row a box that opens from parent may take: the one below the menu bar its menus hang
// from, so that the bar's titles stay in view.
int TopRow(const TMenuView* parent) {
    // With no parent, root stays null, the cast yields null and the limit is row 0.
    const TMenuView* root = parent;
    while (root != nullptr && root->parentMenu != nullptr)
        root = root->parentMenu;
    return dynamic_cast<const TMenuBar*>(root) != nullptr ? root->origin.y + root->size.y : 0;
}

} // namespace

// FitBounds runs before the base class is constructed, so it may depend only on its arguments.
TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TMenuView(FitBounds(bounds, aMenu, TopRow(aParent)), aMenu, aParent) {
    state |= sfShadow;
}

TRect TMenuBox::FitBounds(const TRect& space, const TMenu* aMenu, int top) {
    int w = 10;
    int h = 2;
    if (aMenu != nullptr) {
        for (const TMenuItem& item : aMenu->items) {
            if (!item.IsSeparator()) {
                // Three cells on each side: margin, edge and blank. A key text adds its length
                // plus a two-cell gap: a 4-character name with a 5-character key text needs 17,
                // putting the name at columns 3 to 6 and the key text at 9 to 13.
                int l = CStrLen(item.name) + 6;
                if (item.IsSubMenu())
                    l += 3;
                else if (!item.param.empty())
                    l += CStrLen(item.param) + 2;
                w = std::max(w, l);
            }
            ++h;
        }
    }
    TRect r = space;
    // A box too wide moves left, at most to column 0; beyond that it overruns the right side.
    if (r.a.x + w > r.b.x) r.a.x = std::max(r.b.x - w, 0);
    r.b.x = r.a.x + w;
    if (r.a.y + h > r.b.y) r.a.y = std::max(r.b.y - h, top);
    r.b.y = r.a.y + h;
    return r;
}

void TMenuBox::Draw() {
    auto normal = static_cast<std::uint8_t>(GetColor(0x0301) & 0xFF);
    TDrawBuffer b;
    int y = 0;
    FrameRow(b, topRow, size.x, normal, normal);
    WriteLine(0, y++, size.x, 1, b);
    if (menu != nullptr) {
        for (const TMenuItem& item : menu->items) {
            if (item.IsSeparator()) {
                FrameRow(b, separatorRow, size.x, normal, normal);
            } else {
                TAttrPair color = ItemColor(item);
                auto text = static_cast<std::uint8_t>(color & 0xFF);
                FrameRow(b, entryRow, size.x, normal, text);
                b.MoveCStr(3, item.name, color);
                if (item.IsSubMenu())
                    b.PutChar(size.x - 4, subMenuMark);
                else if (!item.param.empty())
                    b.MoveStr(size.x - 3 - CStrLen(item.param), item.param, text);
            }
            WriteLine(0, y++, size.x, 1, b);
        }
    }
    FrameRow(b, bottomRow, size.x, normal, normal);
    WriteLine(0, y, size.x, 1, b);
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
    // The item is identified by address, so a copy of an entry gets an empty rectangle.
    if (menu == nullptr || item < menu->items.data() || item >= menu->items.data() + menu->items.size())
        return TRect();
    int y = static_cast<int>(item - menu->items.data()) + 1;
    // An entry below the bottom of a small terminal cannot be seen, so it cannot be chosen either.
    if (owner != nullptr && origin.y + y >= owner->size.y) return TRect();
    return TRect(2, y, size.x - 2, y + 1);
}

void TMenuBox::FollowParent() {
    // The parent must already be in its new place, since TopRow reads the root's current position.
    if (parentMenu != nullptr && parentMenu->current != nullptr)
        Locate(FitBounds(parentMenu->SubMenuBounds(parentMenu->current), menu, TopRow(parentMenu)));
}
