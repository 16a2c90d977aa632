/*
 * Shows the key hints that belong to the current help context and turns their keys and clicks into
 * commands. Update picks the item list by context before an event is handled, and Draw, ItemAt and
 * the key search then work on that list through items_. Draw and ItemAt lay the items out by the
 * same steps and must be changed together.
 */
#include "platform/ui/menus/TStatusLine.h"

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs)
    : TView(bounds), defs(std::move(aDefs)) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    // Update returns early while the context is unchanged, so the list for the starting context
    // has to be looked up here.
    items_ = FindItems(shownCtx_);
}

TPalette& TStatusLine::GetPalette() const {
    static TPalette palette(cpStatusLine);
    return palette;
}

const std::vector<TStatusItem>* TStatusLine::FindItems(std::uint16_t context) const {
    // Both ends of the range count, and the first match wins, so a narrow range has to stand
    // before a wider one that covers it.
    for (const TStatusDef& def : defs)
        if (context >= def.min && context <= def.max) return &def.items;
    return nullptr;
}

void TStatusLine::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(0x0301) & 0xFF), size.x);
    if (items_ != nullptr) {
        int x = 0;
        for (const TStatusItem& item : *items_) {
            // An item without text takes no space, yet its key still works, because the key search
            // does not look at the text.
            if (item.text.empty()) continue;
            int l = CStrLen(item.text);
            // The first item that does not fit ends the row, even if a shorter one follows. A
            // 10-character text needs 12 columns with its blanks.
            if (x + l + 2 > size.x) break;
            bool selected = &item == pressed_;
            TAttrPair color = CommandEnabled(item.command) ? GetColor(selected ? 0x0604 : 0x0301)
                                                           : GetColor(selected ? 0x0505 : 0x0202);
            auto text = static_cast<std::uint8_t>(color & 0xFF);
            b.MoveChar(x, ' ', text, 1);
            b.MoveCStr(x + 1, item.text, color);
            b.MoveChar(x + l + 1, ' ', text, 1);
            x += l + 2;
        }
    }
    WriteLine(0, 0, size.x, 1, b);
}

const TStatusItem* TStatusLine::ItemAt(TPoint where) const {
    if (items_ == nullptr || !MouseInView(where)) return nullptr;
    TPoint local = MakeLocal(where);
    int x = 0;
    for (const TStatusItem& item : *items_) {
        if (item.text.empty()) continue;
        int width = CStrLen(item.text) + 2;
        if (x + width > size.x) break;
        if (local.x >= x && local.x < x + width) return &item;
        x += width;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // The context may have changed since the last event, and a key must be looked up in the list
    // that is valid now.
    Update();
    switch (event.what) {
    case evMouseDown:
        if (MouseInView(event.mouse.where)) Track(event);
        break;
    case evKeyDown:
        if (items_ == nullptr) break;
        for (const TStatusItem& item : *items_) {
            // A disabled item does not use up the key: the search goes on, and without another
            // match the key reaches the other views unchanged.
            if (item.keyCode != kbNoKey && item.keyCode == event.keyDown.keyCode &&
                CommandEnabled(item.command)) {
                // The key becomes a command in place, so the views that come after the line
                // receive the command.
                event.what = evCommand;
                event.message.command = item.command;
                event.message.infoPtr = nullptr;
                break;
            }
        }
        break;
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged) DrawView();
        break;
    default:
        break;
    }
}

void TStatusLine::Track(TEvent& event) {
    // The item under the held mouse is highlighted; letting go on it sends its command.
    const TStatusItem* item = nullptr;
    // The first pass handles the press itself, so the item lights up before the mouse has moved.
    do {
        item = ItemAt(event.mouse.where);
        if (item != pressed_) {
            pressed_ = item;
            DrawView();
        }
    } while (MouseEvent(event, evMouseMove));
    // The release may come at a different place from the last move, so the item is looked up once
    // more.
    item = ItemAt(event.mouse.where);
    pressed_ = nullptr;
    DrawView();
    if (item != nullptr && CommandEnabled(item->command)) {
        event.what = evCommand;
        event.message.command = item->command;
        event.message.infoPtr = nullptr;
    } else {
        ClearEvent(event);
    }
}

void TStatusLine::Update() {
    TView* top = TopView();
    std::uint16_t h = top != nullptr ? top->GetHelpCtx() : hcNoContext;
    if (h == shownCtx_) return;
    shownCtx_ = h;
    const std::vector<TStatusItem>* found = FindItems(h);
    // Lists are compared by address: two contexts within one definition share a list and need no
    // redraw.
    if (found != items_) {
        items_ = found;
        DrawView();
    }
}
