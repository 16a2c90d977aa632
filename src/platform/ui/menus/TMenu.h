#pragma once
// Menu trees: entries with a hot letter, a command or a sub-menu, a bound key and the key text
// shown beside it, and separator lines.
//
//   TMenu menu{
//       TSubMenu("~D~atei", 12, {
//           TMenuItem(text::Cp437Text("~Ö~ffnen..."), 100, kbF3, 13, "F3"),
//           newLine(),
//           TMenuItem("~E~nde", cmQuit, kbAltX, 26, "Alt-X"),
//       }),
//   };
//
// Names and key texts are CP437 bytes.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/KeyCodes.h"
#include "platform/ui/core/Commands.h"

struct TMenu;

/// One entry of a menu: a command, a sub-menu, or a separator line (empty name).
struct TMenuItem {
    /// A command entry; name carries the ~hot~ letter, param is the key text shown at the right.
    TMenuItem(std::string_view aName, std::uint16_t aCommand, std::uint16_t aKeyCode,
              std::uint16_t aHelpCtx = hcNoContext, std::string_view aParam = {});
    /// Copies the entry with its whole sub-menu.
    TMenuItem(const TMenuItem& other);
    /// Moves the entry.
    TMenuItem(TMenuItem&& other) noexcept;
    /// Copies the entry with its whole sub-menu.
    TMenuItem& operator=(const TMenuItem& other);
    /// Moves the entry.
    TMenuItem& operator=(TMenuItem&& other) noexcept;
    /// Deletes the sub-menu.
    ~TMenuItem();

    std::string name;                      ///< CP437 with a ~hot~ letter; empty for a separator
    std::uint16_t command = 0;             ///< the command sent; 0 for a sub-menu or a separator
    std::uint16_t keyCode = term::kbNoKey; ///< the key that sends the command while the menu is closed
    std::uint16_t helpCtx = hcNoContext;   ///< help context while the entry is highlighted
    std::string param;                     ///< key text shown right-aligned (CP437); only shown
    std::unique_ptr<TMenu> subMenu;        ///< the entries that open from this one, or none
    bool disabled = false;                 ///< the command is disabled; kept up to date by the menu views

    /// True for a separator line.
    bool IsSeparator() const { return name.empty(); }
    /// True for an entry that opens a sub-menu.
    bool IsSubMenu() const { return subMenu != nullptr; }
    /// The upper-cased hot letter (CP437), or 0 when the name has none.
    std::uint8_t HotLetter() const;

protected:
    /// An entry that opens menu.
    TMenuItem(std::string_view aName, TMenu aMenu, std::uint16_t aHelpCtx);
    /// A separator line.
    TMenuItem();

    friend TMenuItem newLine();
};

/// An entry that opens a sub-menu: TSubMenu("~S~uchen", 44, {TMenuItem(...), newLine(), ...}).
struct TSubMenu : TMenuItem {
    /// A sub-menu entry named aName (with ~hot~ letter) holding the entries of aMenu.
    TSubMenu(std::string_view aName, std::uint16_t aHelpCtx, TMenu aMenu);
};

/// A separator line between entries of a menu box.
TMenuItem newLine();

/// A list of entries, top to bottom in a box or left to right in the bar.
struct TMenu {
    /// An empty menu.
    TMenu() = default;
    /// A menu of the given entries, in order.
    TMenu(std::initializer_list<TMenuItem> someItems) : items(someItems) {}
    /// A menu of the given entries, in order (for menus built from tables).
    explicit TMenu(std::vector<TMenuItem> someItems) : items(std::move(someItems)) {}

    std::vector<TMenuItem> items; ///< the entries
    std::size_t deflt = 0;        ///< index of the entry highlighted when the menu opens

    /// Appends an entry; returns the menu for chaining.
    TMenu& Add(TMenuItem item) {
        items.push_back(std::move(item));
        return *this;
    }
};
