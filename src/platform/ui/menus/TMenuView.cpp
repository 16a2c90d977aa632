/*
 * Drives a tree of menus as nested modal loops, one for each open level. HandleEvent starts the
 * outermost menu through ExecView, and Run turns each event into an Action; opening a sub-menu
 * runs another view's loop inside OpenSubMenu. A level that ends leaves its reason in exit_, with
 * either a command in result_ or an unhandled event in passed_, and the level outside reads these
 * before it destroys the box. A chosen command thus climbs level by level to HandleEvent, which
 * posts it once the outermost loop has returned. The levels share the mouseHeld_ flag of the top
 * menu.
 */
#include "platform/ui/menus/TMenuView.h"

#include <algorithm>
#include <vector>

#include "platform/ui/core/HotKey.h"
#include "platform/ui/core/TGroup.h"
#include "platform/ui/menus/TMenuBox.h"

namespace {

// The character a key means with Alt held; Alt-Space stands for the system menu's ≡.
std::uint8_t AltChar(const KeyDownEvent& key) {
    return key.keyCode == kbAltSpace ? 0xF0 : AltHotChar(key);
}

// Depth first through the tree, the way the entries are listed: a menu's own entries before
// those of its sub-menus.
TMenuItem* BoundItem(TMenu& m, std::uint16_t keyCode) {
    // The first pass notes whether a second one is needed, so a menu without sub-menus is walked
    // once. An entry at this level wins over one deeper down with the same key.
    bool subMenus = false;
    for (TMenuItem& item : m.items) {
        if (item.keyCode == keyCode && item.command != 0) return &item;
        subMenus |= item.IsSubMenu();
    }
    if (!subMenus) return nullptr;
    for (TMenuItem& item : m.items)
        if (item.IsSubMenu())
            if (TMenuItem* found = BoundItem(*item.subMenu, keyCode)) return found;
    return nullptr;
}

// Must accept at least the entries BoundItem accepts, since HotKey gives up on a key missing from
// this list. Duplicates do no harm because the list is tested for presence alone.
void GatherBoundKeys(const TMenu& m, std::vector<std::uint16_t>& keys) {
    for (const TMenuItem& item : m.items) {
        if (item.command != 0 && item.keyCode != kbNoKey) keys.push_back(item.keyCode);
        if (item.IsSubMenu()) GatherBoundKeys(*item.subMenu, keys);
    }
}

TEvent CommandEvent(std::uint16_t command) {
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    return event;
}

} // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), menu(aMenu), parentMenu(aParent) {
    // Lets cmCommandSetChanged reach HandleEvent, which then refreshes the greyed entries.
    eventMask |= evBroadcast;
}

TPalette& TMenuView::GetPalette() const {
    static TPalette palette(cpMenuView);
    return palette;
}

TMenuItem* TMenuView::FindItem(std::uint8_t ch) {
    // HandleEvent passes AltChar's result on unchecked, so a key without a letter arrives here as
    // 0 and has to match nothing.
    if (menu == nullptr || ch == 0) return nullptr;
    // An entry with an empty rectangle is not shown and cannot be picked by letter. A disabled one
    // is still found; its command is checked later.
    for (TMenuItem& item : menu->items)
        if (!item.IsSeparator() && item.HotLetter() == ch && !GetItemRect(&item).Empty()) return &item;
    return nullptr;
}

TMenuItem* TMenuView::HotKey(std::uint16_t keyCode) {
    if (keyCode == kbNoKey || menu == nullptr) return nullptr;
    // The gathered keys belong to the menu's address: another menu gathers them anew, but changing
    // a key inside the same menu goes unnoticed.
    if (boundKeysOf_ != menu) {
        boundKeys_.clear();
        GatherBoundKeys(*menu, boundKeys_);
        std::sort(boundKeys_.begin(), boundKeys_.end());
        boundKeysOf_ = menu;
    }
    if (!std::binary_search(boundKeys_.begin(), boundKeys_.end(), keyCode)) return nullptr;
    // The entry may be disabled, so callers check its command before using it.
    return BoundItem(*menu, keyCode);
}

std::uint16_t TMenuView::GetHelpCtx() {
    for (TMenuView* m = this; m != nullptr; m = m->parentMenu)
        if (m->current != nullptr && m->current->helpCtx != hcNoContext) return m->current->helpCtx;
    return TView::GetHelpCtx();
}

bool TMenuView::UpdateMenu() {
    if (menu == nullptr) return false;
    bool changed = false;
    // A work list instead of recursion; it also reaches sub-menus that are closed, so their flags
    // are already right when they open. The result can therefore be true though nothing visible
    // changed.
    std::vector<TMenu*> pending{menu};
    while (!pending.empty()) {
        TMenu* m = pending.back();
        pending.pop_back();
        for (TMenuItem& item : m->items) {
            if (item.IsSubMenu()) pending.push_back(item.subMenu.get());
            // Entries without a command, such as separators, keep the flag they have.
            if (item.command == 0) continue;
            bool disabled = !CommandEnabled(item.command);
            if (disabled != item.disabled) {
                item.disabled = disabled;
                changed = true;
            }
        }
    }
    return changed;
}

TAttrPair TMenuView::ItemColor(const TMenuItem& item) const {
    bool selected = &item == current;
    // The low byte is the palette entry of the text, the high byte that of the hot letter. 0x0301
    // gives text entry 1 and letter entry 3; 0x0202 uses entry 2 for both, so a greyed entry shows
    // no distinct letter.
    if (item.disabled) return GetColor(selected ? 0x0505 : 0x0202);
    return GetColor(selected ? 0x0604 : 0x0301);
}

TMenuView* TMenuView::NewSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent) {
    return new TMenuBox(bounds, aMenu, aParent);
}

// The box starts at the entry's left edge, on the row just below it, and may reach to the owner's
// far corner. With origin (0,0), an entry spanning columns 10 to 16 of row 0 and an 80 by 25
// owner, the space is (10,1) to (80,25).
TRect TMenuView::SubMenuBounds(const TMenuItem* item) const {
    TRect r = GetItemRect(item);
    TPoint limit = owner ? owner->size : origin + r.b;
    return TRect(origin.x + r.a.x, origin.y + r.b.y, limit.x, limit.y);
}

void TMenuView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast) {
        if (event.message.command == cmCommandSetChanged && UpdateMenu()) DrawView();
        return;
    }
    // A running menu reads its events in Run, and a box is opened by its parent, so neither may
    // start a second loop from here.
    if (running_ || parentMenu != nullptr || menu == nullptr || owner == nullptr) return;
    std::optional<TEvent> first;
    switch (event.what) {
    case evMouseDown:
        if (!MouseInView(event.mouse.where)) return;
        first = event;
        break;
    case evKeyDown: {
        if (FindItem(AltChar(event.keyDown)) != nullptr) {
            first = event;
            break;
        }
        TMenuItem* item = HotKey(event.keyDown.keyCode);
        // The event is rewritten in place and not cleared, so it travels on as the command. A key
        // of a disabled entry stays an ordinary key event.
        if (item != nullptr && CommandEnabled(item->command)) event = CommandEvent(item->command);
        return;
    }
    case evCommand:
        if (event.message.command != cmMenu) return;
        break;
    default:
        return;
    }
    ClearEvent(event);
    // Hands the opening press or key to Execute, which takes no argument; Run then treats it as
    // its first event, so the click or letter also selects its title. For cmMenu it is empty and
    // the loop waits for input.
    passed_ = first;
    std::uint16_t command = owner->ExecView(this);
    // The chosen command runs after the menu has gone, on the whole way to the focused view.
    if (command != 0 && CommandEnabled(command)) PutEvent(CommandEvent(command));
}

std::uint16_t TMenuView::Execute() {
    std::optional<TEvent> first = std::move(passed_);
    // Emptied before the loop because the same field carries an event outwards when this level
    // ends with Exit::Pass.
    passed_.reset();
    return Run(first);
}

std::uint16_t TMenuView::Run(std::optional<TEvent> next) {
    running_ = true;
    exit_ = Exit::CloseAll;
    result_ = 0;
    openOnSelect_ = false;
    // Boxes use the top menu's flag, so a box opened in the middle of a drag must not reset it.
    if (parentMenu == nullptr) mouseHeld_ = false;
    UpdateMenu();
    if (current == nullptr) current = FirstEntry();
    DrawView();
    for (;;) {
        TEvent event;
        if (next) {
            event = *next;
            next.reset();
        } else {
            GetEvent(event);
        }
        Action action = Action::None;
        if (event.what & evMouse) {
            action = MouseAction(event);
        } else if (event.what == evKeyDown) {
            action = KeyAction(event);
        } else if (event.what == evCommand) {
            // A command from the status line closes the menu and then runs; F10 only closes it.
            if (event.message.command != cmMenu) PutEvent(event);
            exit_ = Exit::CloseAll;
            action = Action::Done;
        } else if (event.what == evBroadcast && event.message.command == cmScreenChanged) {
            ScreenChanged();
        }
        // Comes before the test for Done because a sub-menu may end this level as well. A passed
        // event comes back in next and is handled on the following turn.
        if (action == Action::Open) action = OpenSubMenu(next);
        // Choosing a disabled entry fails this test and the menu simply stays open.
        if (action == Action::Choose && current != nullptr && current->command != 0 &&
            CommandEnabled(current->command)) {
            result_ = current->command;
            exit_ = Exit::Chosen;
            action = Action::Done;
        }
        if (action == Action::Done) break;
    }
    // Stored as an index so that FirstEntry highlights the same entry when this menu is opened
    // again.
    if (current != nullptr) menu->deflt = static_cast<std::size_t>(current - menu->items.data());
    if (parentMenu == nullptr) {
        current = nullptr;
        DrawView();
    }
    running_ = false;
    return exit_ == Exit::Chosen ? result_ : 0;
}

TMenuView::Action TMenuView::OpenSubMenu(std::optional<TEvent>& next) {
    if (current == nullptr || !current->IsSubMenu() || owner == nullptr) return Action::None;
    openOnSelect_ = true;
    TMenuView* box = NewSubView(SubMenuBounds(current), current->subMenu.get(), this);
    owner->ExecView(box);
    // The outcome is copied out first, since Destroy ends the box that holds it.
    Exit exit = box->exit_;
    std::uint16_t result = box->result_;
    std::optional<TEvent> passed;
    passed.swap(box->passed_);
    Destroy(box);
    switch (exit) {
    case Exit::Chosen:
        result_ = result;
        exit_ = Exit::Chosen;
        return Action::Done;
    case Exit::CloseAll:
        exit_ = Exit::CloseAll;
        return Action::Done;
    case Exit::Escape:
        // Escape closes one level; in the bar, Left and Right then move the highlight without
        // opening boxes.
        openOnSelect_ = false;
        return Action::None;
    case Exit::Pass:
        // This level handles the event next and may pass it on again, so a key meant for the bar
        // climbs out of several boxes one by one. openOnSelect_ stays true, which lets Right in a
        // box open the neighbouring title's box.
        next = std::move(passed);
        return Action::None;
    }
    return Action::None;
}

TMenuView::Action TMenuView::MouseAction(TEvent& event) {
    bool& held = TopMenu()->mouseHeld_;
    // Only the left button acts; moves and the release count after a left press in the menu.
    bool tracked = (event.what == evMouseMove || event.what == evMouseUp) && held;
    if (event.what != evMouseDown && !tracked) return Action::None;
    TPoint where = event.mouse.where;
    if (!MouseInView(where) && parentMenu != nullptr && InAnyParent(where)) {
        // Dragging over, or letting go on, the entry this box opened from keeps it open.
        if (event.what != evMouseDown && parentMenu->MouseInView(where)) {
            TMenuItem* under = parentMenu->ItemAt(where);
            if (under == nullptr || under == parentMenu->current) {
                // When a title is clicked, the press opens the box and the box's own loop reads
                // the release. It ends the drag here and leaves the box open.
                held = event.what != evMouseUp;
                return Action::None;
            }
        }
        // held is left unchanged, so the outer level still tracks a passed move or release.
        passed_ = event;
        exit_ = Exit::Pass;
        return Action::Done;
    }
    held = event.what != evMouseUp;
    // Outside every open menu a drag is ignored, while a press or a release closes them all.
    if (!MouseInView(where)) {
        if (event.what == evMouseMove) return Action::None;
        exit_ = Exit::CloseAll;
        return Action::Done;
    }
    TMenuItem* item = ItemAt(where);
    if (item == nullptr) return Action::None;
    Highlight(item);
    if (event.what == evMouseUp) return item->IsSubMenu() ? Action::Open : Action::Choose;
    // In the bar a title opens its box as soon as the pressed mouse reaches it.
    return IsBar() && item->IsSubMenu() ? Action::Open : Action::None;
}

TMenuView::Action TMenuView::KeyAction(TEvent& event) {
    std::uint16_t key = event.keyDown.keyCode;
    auto passOn = [&] {
        passed_ = event;
        exit_ = Exit::Pass;
        return Action::Done;
    };
    auto openOrChoose = [&](TMenuItem* item) {
        Highlight(item);
        return item->IsSubMenu() ? Action::Open : Action::Choose;
    };
    switch (key) {
    case kbUp:
    case kbDown:
        if (!IsBar()) {
            Highlight(NextEntry(current, key == kbDown ? 1 : -1));
            return Action::None;
        }
        return key == kbDown && current != nullptr && current->IsSubMenu() ? Action::Open : Action::None;
    case kbLeft:
    case kbRight:
        if (IsBar()) {
            Highlight(NextEntry(current, key == kbRight ? 1 : -1));
            // With a box open, Right arrives here as a passed event: the highlight moves on and
            // the new title's box opens at once.
            return openOnSelect_ && current != nullptr && current->IsSubMenu() ? Action::Open : Action::None;
        }
        // In a box that hangs from the bar, Left and Right go to the neighbouring title.
        if (parentMenu != nullptr && parentMenu->IsBar()) return passOn();
        if (key == kbLeft && parentMenu != nullptr) {
            exit_ = Exit::Escape;
            return Action::Done;
        }
        return key == kbRight && current != nullptr && current->IsSubMenu() ? Action::Open : Action::None;
    case kbHome:
    case kbEnd:
        Highlight(NextEntry(nullptr, key == kbHome ? 1 : -1));
        return IsBar() && openOnSelect_ && current != nullptr && current->IsSubMenu() ? Action::Open
                                                                                      : Action::None;
    case kbEnter:
        if (current == nullptr) return Action::None;
        return current->IsSubMenu() ? Action::Open : Action::Choose;
    case kbEsc:
        exit_ = parentMenu != nullptr ? Exit::Escape : Exit::CloseAll;
        return Action::Done;
    default:
        break;
    }
    if (std::uint8_t alt = AltChar(event.keyDown)) {
        // Alt with a title's letter switches to that title, from any depth.
        for (TMenuView* m = parentMenu; m != nullptr; m = m->parentMenu)
            if (m->FindItem(alt) != nullptr) return passOn();
        // The outer menus were asked first, so their letters win over the same letter in this box.
        // An Alt key that matches nowhere goes on to the bound keys below.
        if (TMenuItem* item = FindItem(alt)) return openOrChoose(item);
    } else if (std::uint8_t ch = PlainHotChar(event.keyDown)) {
        if (TMenuItem* item = FindItem(ch)) return openOrChoose(item);
        // A plain letter ends here even without a match and is not looked up among the bound keys.
        return Action::None;
    }
    // A key bound to an entry chooses it while the menu is open, too.
    TMenuItem* bound = TopMenu()->HotKey(key);
    if (bound != nullptr && CommandEnabled(bound->command)) {
        result_ = bound->command;
        exit_ = Exit::Chosen;
        return Action::Done;
    }
    return Action::None;
}

TMenuItem* TMenuView::ItemAt(TPoint where) {
    if (menu == nullptr) return nullptr;
    TPoint local = MakeLocal(where);
    for (TMenuItem& item : menu->items)
        if (!item.IsSeparator() && GetItemRect(&item).Contains(local)) return &item;
    return nullptr;
}

TMenuItem* TMenuView::FirstEntry() {
    if (menu == nullptr || menu->items.empty()) return nullptr;
    if (menu->deflt < menu->items.size()) {
        TMenuItem* item = &menu->items[menu->deflt];
        // The remembered index may now point at an entry that is not shown; the search then starts
        // from the top.
        if (!item->IsSeparator() && !GetItemRect(item).Empty()) return item;
    }
    return NextEntry(nullptr, 1);
}

TMenuItem* TMenuView::NextEntry(TMenuItem* from, int step) {
    if (menu == nullptr || menu->items.empty()) return nullptr;
    auto count = static_cast<long>(menu->items.size());
    // From nowhere, forwards starts at the first entry and backwards at the last.
    long i = from != nullptr ? from - menu->items.data() : (step > 0 ? -1 : count);
    for (long n = 0; n < count; ++n) {
        // Adding count keeps the index from going negative, as % keeps the sign in C++. With 5
        // entries, one step back from 0 gives (-1 % 5 + 5) % 5 = 4, the last entry.
        i = ((i + step) % count + count) % count;
        TMenuItem* item = &menu->items[static_cast<std::size_t>(i)];
        if (!item->IsSeparator() && !GetItemRect(item).Empty()) return item;
    }
    // After count steps each entry has been tried, so a menu of nothing but separators ends the
    // loop and the highlight stays put.
    return from;
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* m = this;
    while (m->parentMenu != nullptr)
        m = m->parentMenu;
    return m;
}

bool TMenuView::InAnyParent(TPoint where) const {
    for (const TMenuView* m = parentMenu; m != nullptr; m = m->parentMenu)
        if (m->MouseInView(where)) return true;
    return false;
}

void TMenuView::Highlight(TMenuItem* item) {
    // A null item keeps the present highlight, so a search without a result does not clear it.
    if (item == nullptr || item == current) return;
    current = item;
    DrawView();
}

// The innermost level reads the events while the outer ones wait in OpenSubMenu, so it has to move
// the whole chain.
void TMenuView::ScreenChanged() {
    // Outer boxes first: each takes its place below the entry it hangs from.
    std::vector<TMenuView*> chain;
    for (TMenuView* m = this; m != nullptr; m = m->parentMenu)
        chain.push_back(m);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->FollowParent();
}
