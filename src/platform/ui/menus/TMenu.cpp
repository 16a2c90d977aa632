/*
 * Builds, copies, moves and destroys the entries of a menu tree, in which an entry owns its
 * sub-menu outright.
 */
#include "platform/ui/menus/TMenu.h"

#include "platform/ui/core/HotKey.h"

TMenuItem::TMenuItem(std::string_view aName, std::uint16_t aCommand, std::uint16_t aKeyCode,
                     std::uint16_t aHelpCtx, std::string_view aParam)
    : name(aName), command(aCommand), keyCode(aKeyCode), helpCtx(aHelpCtx), param(aParam) {}

TMenuItem::TMenuItem(std::string_view aName, TMenu aMenu, std::uint16_t aHelpCtx)
    : name(aName), helpCtx(aHelpCtx), subMenu(std::make_unique<TMenu>(std::move(aMenu))) {}

TMenuItem::TMenuItem() = default;

// Cloning the TMenu copies its entries with this same constructor, so the recursion reaches the
// last level and the two trees share nothing.
TMenuItem::TMenuItem(const TMenuItem& other)
    : name(other.name), command(other.command), keyCode(other.keyCode), helpCtx(other.helpCtx),
      param(other.param), subMenu(other.subMenu ? std::make_unique<TMenu>(*other.subMenu) : nullptr),
      disabled(other.disabled) {}

TMenuItem::TMenuItem(TMenuItem&& other) noexcept = default;

TMenuItem& TMenuItem::operator=(const TMenuItem& other) {
    // The temporary is complete before the move releases the old sub-menu, so assigning an entry
    // from inside that sub-menu works.
    if (this != &other) *this = TMenuItem(other);
    return *this;
}

TMenuItem& TMenuItem::operator=(TMenuItem&& other) noexcept = default;

TMenuItem::~TMenuItem() = default;

std::uint8_t TMenuItem::HotLetter() const {
    return HotKey(name);
}

TSubMenu::TSubMenu(std::string_view aName, std::uint16_t aHelpCtx, TMenu aMenu)
    : TMenuItem(aName, std::move(aMenu), aHelpCtx) {}

TMenuItem newLine() {
    return TMenuItem();
}
