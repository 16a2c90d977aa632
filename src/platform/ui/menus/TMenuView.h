#pragma once
// The base of the menu bar and the menu boxes: finds entries by hot letter and bound key, and
// runs the modal loop in which the user moves through the menus and chooses an entry.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/core/TView.h"
#include "platform/ui/menus/TMenu.h"

/// Menu views: normal text, disabled text, hot letter, then the same three highlighted
/// (application entries 2 to 7).
inline constexpr std::string_view cpMenuView{"\x02\x03\x04\x05\x06\x07", 6};

class TMenuView : public TView {
public:
    /// A view over bounds showing aMenu (not owned); aParent is the menu it opened from, or none.
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);

    TMenu* menu;                  ///< the entries shown
    TMenuView* parentMenu;        ///< the menu this one opened from, or none
    TMenuItem* current = nullptr; ///< the highlighted entry, or none

    /// Runs the menu modally until an entry is chosen or the menu is left; returns the chosen
    /// command, or 0. Sub-menus open in the owner as boxes of their own.
    std::uint16_t Execute() override;
    /// The entry of this menu whose hot letter is ch (upper-cased CP437), or none.
    TMenuItem* FindItem(std::uint8_t ch);
    /// The command entry of this menu or its sub-menus bound to keyCode, or none. The bound keys
    /// are gathered once for the menu shown (its entries stay as they are while it is shown).
    TMenuItem* HotKey(std::uint16_t keyCode);
    /// Where item is drawn, in this view's coordinates; empty when it is not shown.
    virtual TRect GetItemRect(const TMenuItem* item) const = 0;
    /// The highlighted entry's help context, else the nearest outer menu's, else the view's own.
    std::uint16_t GetHelpCtx() override;
    /// cpMenuView.
    TPalette& GetPalette() const override;
    /// While closed: a left press on the menu or Alt with a title's hot letter opens it, cmMenu
    /// opens it, a key bound to an enabled entry becomes that entry's command; a change of the
    /// command set redraws the greyed entries.
    void HandleEvent(TEvent& event) override;
    /// The menu view that shows the sub-menu of item, over bounds (in the owner's coordinates).
    virtual TMenuView* NewSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);
    /// Sets each entry's disabled flag from the command set; true when any flag changed.
    bool UpdateMenu();
    /// The space the box of item's sub-menu opens into, in the owner's coordinates.
    virtual TRect SubMenuBounds(const TMenuItem* item) const;

protected:
    /// True for a menu laid out on one line, where Left and Right move between entries.
    virtual bool IsBar() const { return false; }
    /// Takes the place that belongs to the view after the screen changed its size.
    virtual void FollowParent() {}
    /// The attribute pair for item: normal or highlighted, enabled or greyed.
    TAttrPair ItemColor(const TMenuItem& item) const;

private:
    // How a menu level ended, for the level it opened from.
    enum class Exit { Chosen, Escape, CloseAll, Pass };
    enum class Action { None, Open, Choose, Done };

    std::uint16_t Run(std::optional<TEvent> first);
    Action MouseAction(TEvent& event);
    Action KeyAction(TEvent& event);
    Action OpenSubMenu(std::optional<TEvent>& next);
    TMenuItem* ItemAt(TPoint where);
    TMenuItem* FirstEntry();
    TMenuItem* NextEntry(TMenuItem* from, int step);
    TMenuView* TopMenu();
    bool InAnyParent(TPoint where) const;
    void Highlight(TMenuItem* item);
    void ScreenChanged();

    // The keys bound to command entries of boundKeysOf_ and its sub-menus, sorted: every key pressed
    // while the menu is closed is looked up, and most keys (all typed characters) are none of them,
    // which a look at these few numbers tells without a walk through the whole tree.
    std::vector<std::uint16_t> boundKeys_;
    const TMenu* boundKeysOf_ = nullptr;

    Exit exit_ = Exit::CloseAll;
    std::uint16_t result_ = 0;
    std::optional<TEvent> passed_; // the event the outer level handles after this one closed
    bool openOnSelect_ = false;    // a bar whose sub-menu box is open follows Left and Right with it
    bool mouseHeld_ = false;       // the left button went down inside the running menu (top level)
    bool running_ = false;
};
