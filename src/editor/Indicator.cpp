#include "editor/Indicator.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr std::uint8_t kDoubleLine = 0xCD;   // ═
constexpr std::uint8_t kSingleLine = 0xC4;   // ─
constexpr std::uint8_t kModifiedMark = 0x0F; // ☼
constexpr int kColonCell = 7;
} // namespace

TIndicator::TIndicator(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowLoY | gfGrowHiY;
}

void TIndicator::Draw() {
    const bool dragging = GetState(sfDragging);
    const std::uint8_t color = MapColor(dragging ? 2 : 1);
    TDrawBuffer b;
    b.MoveChar(0, dragging ? kSingleLine : kDoubleLine, color, size.x);
    if (modified) b.PutChar(0, kModifiedMark);
    // " line:column ", formatted in place: it is drawn after every key.
    // Each number takes at most 11 of the 12 places it is given.
    char text[32];
    char* end = text;
    *end++ = ' ';
    end = std::to_chars(end, end + 12, location.y + 1).ptr;
    const auto colon = static_cast<int>(end - text);
    *end++ = ':';
    end = std::to_chars(end, end + 12, location.x + 1).ptr;
    *end++ = ' ';
    // Line numbers of seven digits and more shift left, but never over the modified mark.
    b.MoveStr(std::max(modified ? 1 : 0, kColonCell - colon),
              std::string_view(text, static_cast<std::size_t>(end - text)), color);
    WriteLine(0, 0, size.x, size.y, b);
}

TPalette& TIndicator::GetPalette() const {
    // Static because a reference is returned; all indicators share this palette.
    static TPalette palette(std::string_view("\x02\x03", 2));
    return palette;
}

void TIndicator::SetState(std::uint16_t aState, bool enable) {
    // The base class goes first so that Draw finds the new sfDragging state.
    TView::SetState(aState, enable);
    if (aState == sfDragging) DrawView();
}

void TIndicator::SetValue(TPoint aLocation, bool aModified) {
    if (location == aLocation && modified == aModified) return;
    location = aLocation;
    modified = aModified;
    DrawView();
}
