/*
 * Supplies the controls that show and choose palette attributes. The dialog sets a value through
 * SetGroup, SetColor or SetAttribute, which stay silent, while focus moves, keys and clicks go
 * through paths that broadcast to the owner. A control updates its own state before it broadcasts,
 * so the owner can read it while handling the message. Draw code uses the attributes directly,
 * without a palette lookup.
 */
#include "platform/ui/std/TColorSelector.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/dialogs/CtrlToArrow.h"

namespace {

constexpr std::uint8_t fieldGlyph = 0xDB; // █
constexpr std::uint8_t markGlyph = 0x08;  // ◘
constexpr int fieldWidth = 3;
constexpr int fieldsPerRow = 4;

// The number itself becomes the pointer value; it points at no object and must not be
// dereferenced.
void* Info(long number) {
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(number));
}

} // namespace

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* aScrollBar,
                                 const std::vector<TColorGroup>& aGroups)
    : TListViewer(bounds, 1, nullptr, aScrollBar), groups_(aGroups) {
    SetRange(static_cast<int>(groups_.size()));
}

std::string TColorGroupList::GetText(int item, int maxLen) {
    // A negative maxLen is raised to 0 first; cast to an unsigned size it would otherwise let the
    // whole name through.
    return groups_[static_cast<std::size_t>(item)].name.substr(0,
                                                               static_cast<std::size_t>(std::max(maxLen, 0)));
}

void TColorGroupList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    Message(owner, evBroadcast, cmColorGroupFocused, Info(item));
}

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 1, nullptr, aScrollBar) {}

// The base FocusItem is named explicitly to bypass the override and its broadcast. The remembered
// item is clamped, so 5 in a group of three becomes 2; an empty group skips this, as clamp needs
// an upper bound no lower than 0.
void TColorItemList::SetGroup(const TColorGroup* group, int item) {
    group_ = group;
    SetRange(group_ != nullptr ? static_cast<int>(group_->items.size()) : 0);
    if (range > 0) TListViewer::FocusItem(std::clamp(item, 0, range - 1));
    DrawView();
}

std::string TColorItemList::GetText(int item, int maxLen) {
    return group_->items[static_cast<std::size_t>(item)].name.substr(
        0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

void TColorItemList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    // The bound test also covers a group without items, where there is no palette entry to report.
    if (group_ != nullptr && item < static_cast<int>(group_->items.size()))
        Message(owner, evBroadcast, cmColorIndexChanged,
                Info(group_->items[static_cast<std::size_t>(item)].index));
}

TColorSelector::TColorSelector(const TRect& bounds, TColorSelectorKind aKind) : TView(bounds), kind(aKind) {
    // With ofFirstClick, the click that selects the view also picks a colour instead of being used
    // up by the selection.
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast;
    state |= sfCursorVis;
}

int TColorSelector::Count() const {
    return kind == TColorSelectorKind::Foreground ? 16 : 8;
}

void TColorSelector::Draw() {
    TDrawBuffer b;
    // Rounds up to whole rows: 16 colours give 4, 8 give 2. View lines below the last row are
    // drawn blank.
    int rows = (Count() + fieldsPerRow - 1) / fieldsPerRow;
    for (int y = 0; y < size.y; ++y) {
        b.MoveChar(0, ' ', 0x70, size.x);
        for (int x = 0; x < fieldsPerRow && y < rows; ++x) {
            auto c = static_cast<std::uint8_t>(y * fieldsPerRow + x);
            b.MoveChar(x * fieldWidth, fieldGlyph, c, fieldWidth);
            // The mark's attribute has the field's colour as its high nibble: colour 1 gives 0x1F,
            // colour 12 gives 0xC0.
            if (c == color) {
                // The mark stands on the colour itself, in black or white, whichever shows.
                auto markColor = static_cast<std::uint8_t>((c << 4) | (c == 7 || c >= 9 ? 0x00 : 0x0F));
                b.MoveChar(x * fieldWidth + 1, markGlyph, markColor, 1);
            }
        }
        WriteLine(0, y, size.x, 1, b);
    }
    // Puts the cursor on the middle cell of the field: colour 6 lies at column 7, row 1.
    SetCursor((color % fieldsPerRow) * fieldWidth + 1, color / fieldsPerRow);
}

void TColorSelector::SetColor(std::uint8_t aColor) {
    // The remainder keeps the colour inside the grid, so 15 becomes 7 in the background selector.
    color = static_cast<std::uint8_t>(aColor % Count());
    DrawView();
}

void TColorSelector::Choose(int aColor) {
    // Dragging within one field ends here, so the owner hears of a colour once and not at each
    // mouse move.
    if (aColor == color) return;
    SetColor(static_cast<std::uint8_t>(aColor));
    Message(owner, evBroadcast,
            kind == TColorSelectorKind::Foreground ? cmColorForegroundChanged : cmColorBackgroundChanged,
            Info(color));
}

void TColorSelector::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const int count = Count();
    if (event.what == evMouseDown) {
        do {
            TPoint mouse = MakeLocal(event.mouse.where);
            int field = mouse.y * fieldsPerRow + mouse.x / fieldWidth;
            // The column test is needed because the area right of the grid would count into the
            // next row: x = 12, y = 0 gives field 4. A hit at x = 7, y = 1 gives 1 * 4 + 2 = 6.
            if (MouseInView(event.mouse.where) && mouse.x < fieldsPerRow * fieldWidth && field < count)
                Choose(field);
        } while (MouseEvent(event, evMouseMove));
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown || !GetState(sfFocused)) return;
    int c = color;
    switch (CtrlToArrow(event.keyDown.keyCode)) {
    case kbLeft:
        // Adding count first keeps the left operand of % from going negative: from colour 0, left
        // leads to 15 of 16. Up does the same a row at a time, from 2 to 14.
        c = (c + count - 1) % count;
        break;
    case kbRight:
        c = (c + 1) % count;
        break;
    case kbUp:
        c = (c + count - fieldsPerRow) % count;
        break;
    case kbDown:
        c = (c + fieldsPerRow) % count;
        break;
    default:
        return;
    }
    Choose(c);
    ClearEvent(event);
}

TMonoSelector::TMonoSelector(const TRect& bounds)
    : TRadioButtons(bounds, {"Normal", "Hervorgehoben", "Unterstrichen", "Invers"}) {}

void TMonoSelector::SetAttribute(std::uint8_t attr) {
    // An unlisted attribute leaves the search at the end, so value becomes 4, which matches no
    // button, and the cursor goes to the first one.
    const auto* found = std::find(std::begin(monoAttributes), std::end(monoAttributes), attr);
    value = static_cast<std::uint16_t>(found - std::begin(monoAttributes));
    sel = found != std::end(monoAttributes) ? value : 0;
    DrawView();
}

// item indexes monoAttributes directly and must be 0 to 3, in the order of the button texts.
void TMonoSelector::Press(int item) {
    TRadioButtons::Press(item);
    Message(owner, evBroadcast, cmColorAttributeChanged,
            Info(monoAttributes[static_cast<std::size_t>(item)]));
}

void TMonoSelector::MovedTo(int item) {
    Press(item);
}

TColorDisplay::TColorDisplay(const TRect& bounds, std::string aText)
    : TView(bounds), text(std::move(aText)) {}

void TColorDisplay::Draw() {
    TDrawBuffer b;
    // An empty text must skip the loop, since a step of 0 would never reach the right edge. With
    // five characters in 14 columns the copies start at 0, 5 and 10, and WriteLine takes just the
    // first 14 cells.
    if (!text.empty())
        for (int x = 0; x < size.x; x += static_cast<int>(text.size()))
            b.MoveStr(x, text, color);
    b.MoveChar(0, 0, color, size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

void TColorDisplay::SetColor(std::uint8_t aColor) {
    color = aColor;
    DrawView();
}
