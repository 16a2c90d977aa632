/*
 * Draws a scroll bar and turns mouse, wheel and key input into changes of its value. Input is
 * first mapped to a part code, ScrollStep turns the part into a signed step, and the setters all
 * end in SetParams, which clamps, stores, redraws and notifies the owner. GetPos converts the
 * value to a thumb cell and DragIndicator does the reverse. A width of one column is what marks
 * the bar as vertical throughout.
 */
#include "platform/ui/core/TScrollBar.h"

#include <algorithm>
#include <span>

#include "platform/ui/core/TGroup.h"

namespace {
constexpr std::uint8_t verticalChars[5] = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr std::uint8_t horizontalChars[5] = {0x11, 0x10, 0xB1, 0xFE, 0xB2};
constexpr int wheelLines = 3;
} // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    eventMask |= evMouseWheel;
    if (size.x == 1) {
        // Both x edges move together, so the bar keeps its one column at the owner's right side,
        // while only its lower edge follows the height.
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        std::copy(std::begin(verticalChars), std::end(verticalChars), chars_);
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        std::copy(std::begin(horizontalChars), std::end(horizontalChars), chars_);
    }
}

void TScrollBar::Draw() {
    DrawPos(GetPos());
}

void TScrollBar::DrawPos(int pos) {
    TDrawBuffer b;
    int last = GetSize() - 1;
    auto arrows = static_cast<std::uint8_t>(GetColor(2));
    b.MoveChar(0, chars_[0], arrows, 1);
    if (maxVal == minVal) {
        b.MoveChar(1, chars_[4], static_cast<std::uint8_t>(GetColor(1)), last - 1);
    } else {
        b.MoveChar(1, chars_[2], static_cast<std::uint8_t>(GetColor(1)), last - 1);
        // Written over the page area, so it has to follow the fill. An empty range gets no thumb
        // at all.
        b.MoveChar(pos, chars_[3], static_cast<std::uint8_t>(GetColor(3)), 1);
    }
    b.MoveChar(last, chars_[1], arrows, 1);
    // The buffer is the same for both directions; with a row width of 1 its successive cells
    // become successive rows.
    if (size.x == 1)
        WriteBuf(0, 0, 1, size.y, b);
    else
        WriteBuf(0, 0, size.x, 1, b);
}

int TScrollBar::GetPos() const {
    int range = maxVal - minVal;
    if (range == 0) return 1;
    // The thumb moves over cells 1 to GetSize() - 2, and half the range is added to round to
    // nearest. With range 0 to 100, value 50 and 13 cells: (50 * 10 + 50) / 100 = 5, plus 1 gives
    // cell 6. The product is formed in long long so that large ranges do not overflow it.
    return static_cast<int>((static_cast<long long>(value - minVal) * (GetSize() - 3) + (range >> 1)) /
                            range) +
           1;
}

int TScrollBar::GetSize() const {
    // At least two arrows and one thumb cell, which keeps the GetSize() - 3 in GetPos from going
    // negative.
    return std::max(3, size.x == 1 ? size.y : size.x);
}

TPalette& TScrollBar::GetPalette() const {
    static TPalette palette(cpScrollBar);
    return palette;
}

int TScrollBar::GetPartCode(TPoint mouse, int pos, int last) const {
    TRect extent = GetExtent();
    // One cell of slack around the bar, so a pointer that strays slightly still counts as on it.
    extent.Grow(1, 1);
    if (!extent.Contains(mouse)) return -1;
    int mark = size.x == 1 ? mouse.y : mouse.x;
    if (mark == pos) return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < pos)
        part = sbPageLeft;
    else if (mark < last)
        part = sbPageRight;
    else
        part = sbRightArrow;
    // The vertical codes are the horizontal ones plus 4: sbPageLeft (2) becomes sbPageUp (6).
    return size.x == 1 ? part + 4 : part;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evMouseDown:
        Message(owner, evBroadcast, cmScrollBarClicked, this);
        PressAt(event);
        ClearEvent(event);
        break;
    case evMouseWheel: {
        bool vertical = size.x == 1;
        int part = event.mouse.wheel == mwUp ? (vertical ? sbUpArrow : sbLeftArrow)
                                             : (vertical ? sbDownArrow : sbRightArrow);
        Message(owner, evBroadcast, cmScrollBarClicked, this);
        SetValue(value + wheelLines * ScrollStep(part));
        ClearEvent(event);
        break;
    }
    case evKeyDown:
        if ((state & sfVisible) && ScrollByKey(event.keyDown.keyCode)) ClearEvent(event);
        break;
    default:
        break;
    }
}

void TScrollBar::PressAt(TEvent& event) {
    const int last = GetSize() - 1;
    const int clickPart = GetPartCode(MakeLocal(event.mouse.where), GetPos(), last);
    if (clickPart == sbIndicator) {
        DragIndicator(event);
        return;
    }
    // Arrows and page areas repeat while the button stays down over the same part.
    do {
        // The thumb position is read anew each round. Paging therefore pauses once the thumb
        // reaches the pointer, because the part there is then sbIndicator.
        if (GetPartCode(MakeLocal(event.mouse.where), GetPos(), last) == clickPart)
            SetValue(value + ScrollStep(clickPart));
    } while (MouseEvent(event, evMouseAuto));
}

void TScrollBar::DragIndicator(TEvent& event) {
    const int last = GetSize() - 1;
    int pos = GetPos();
    TRect extent = GetExtent();
    extent.Grow(1, 1);
    bool tracking = false;
    do {
        TPoint mouse = MakeLocal(event.mouse.where);
        tracking = extent.Contains(mouse);
        int i = pos;
        // Outside the slack area the thumb stays at its last cell; inside, it is held between the
        // two arrows.
        if (tracking) i = std::clamp(size.x == 1 ? mouse.y : mouse.x, 1, std::max(1, last - 1));
        if (i != pos) {
            DrawPos(i);
            pos = i;
        }
    } while (MouseEvent(event, evMouseMove));
    // Inverse of GetPos. With 13 cells span is 10, so cell 6 in range 0 to 100 gives (5 * 100 + 5)
    // / 10 = 50. A bar of three cells has span 0 and must not reach the division; a release
    // outside keeps the old value and redraws the thumb there.
    if (tracking && last > 2) {
        int span = last - 2;
        SetValue(
            static_cast<int>((static_cast<long long>(pos - 1) * (maxVal - minVal) + (span >> 1)) / span) +
            minVal);
    } else {
        DrawView();
    }
}

bool TScrollBar::ScrollByKey(std::uint16_t key) {
    // A key moves by one of the bar's parts, or to one end.
    struct KeyMove {
        std::uint16_t key;
        int part;   ///< the part it steps by, or -1
        bool toMax; ///< for part -1: to maxVal, else to minVal
    };
    static constexpr KeyMove vertical[] = {{kbUp, sbUpArrow, false},  {kbDown, sbDownArrow, false},
                                           {kbPgUp, sbPageUp, false}, {kbPgDn, sbPageDown, false},
                                           {kbCtrlPgUp, -1, false},   {kbCtrlPgDn, -1, true}};
    static constexpr KeyMove horizontal[] = {{kbLeft, sbLeftArrow, false},
                                             {kbRight, sbRightArrow, false},
                                             {kbCtrlLeft, sbPageLeft, false},
                                             {kbCtrlRight, sbPageRight, false},
                                             {kbHome, -1, false},
                                             {kbEnd, -1, true}};
    for (const KeyMove& move :
         size.x == 1 ? std::span<const KeyMove>(vertical) : std::span<const KeyMove>(horizontal)) {
        if (move.key != key) continue;
        Message(owner, evBroadcast, cmScrollBarClicked, this);
        SetValue(move.part >= 0 ? value + ScrollStep(move.part) : move.toMax ? maxVal : minVal);
        // A listed key counts as handled even when the value is already at its end and nothing
        // moves.
        return true;
    }
    return false;
}

void TScrollBar::ScrollDraw() {
    Message(owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) {
    // Bit 1 of the part selects the page step and bit 0 the forward direction: sbPageDown (7)
    // gives +pgStep, sbUpArrow (4) gives -arStep.
    int step = (part & 2) ? pgStep : arStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // An inverted range collapses to aMin, which also meets std::clamp's demand that the lower
    // bound not exceed the upper.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    int oldValue = value;
    bool changed = oldValue != aValue || minVal != aMin || maxVal != aMax;
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    pgStep = aPgStep;
    arStep = aArStep;
    // All fields are stored by now, so handlers of the broadcast read the new state. New steps
    // alone draw nothing, and a new range that leaves the value alone redraws without a broadcast.
    if (changed) {
        DrawView();
        if (oldValue != aValue) ScrollDraw();
    }
}

void TScrollBar::SetRange(int aMin, int aMax) {
    // A narrower range can move the value: 80 in a range cut to 0 to 50 becomes 50, and that is
    // broadcast.
    SetParams(value, aMin, aMax, pgStep, arStep);
}

void TScrollBar::SetStep(int aPgStep, int aArStep) {
    SetParams(value, minVal, maxVal, aPgStep, aArStep);
}

void TScrollBar::SetValue(int aValue) {
    SetParams(aValue, minVal, maxVal, pgStep, arStep);
}
