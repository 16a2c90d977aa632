/*
 * Draws a fixed text into a view, breaking it into rows afresh on each Draw. Draw walks the string
 * once, row by row, with a position that each row leaves at the start of the next; the helpers
 * recognise line ends and step over them. Centring lasts across wrapped rows until a line end.
 */
#include "platform/ui/dialogs/TStaticText.h"

namespace {

bool IsLineEnd(std::uint8_t ch) {
    return ch == stLineBreak || ch == '\n';
}

// Steps over one line end: CR, CR LF or a lone LF.
std::size_t SkipLineEnd(const std::string& s, std::size_t p) {
    if (p < s.size() && s[p] == '\r') {
        ++p;
        if (p < s.size() && s[p] == '\n') ++p;
    } else if (p < s.size() && s[p] == '\n') {
        ++p;
    }
    return p;
}

} // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view aText) : TView(bounds), text(aText) {}

TPalette& TStaticText::GetPalette() const {
    static TPalette palette(cpStaticText);
    return palette;
}

void TStaticText::Draw() {
    auto color = static_cast<std::uint8_t>(GetColor(1) & 0xFF);
    const std::string& s = text;
    std::size_t width = static_cast<std::size_t>(size.x > 0 ? size.x : 0);
    std::size_t p = 0;
    bool center = false;
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.MoveChar(0, ' ', color, size.x);
        if (p < s.size()) {
            if (static_cast<std::uint8_t>(s[p]) == stCenter) {
                center = true;
                ++p;
            }
            std::size_t end = p;
            while (end < s.size() && !IsLineEnd(static_cast<std::uint8_t>(s[end])))
                ++end;
            std::size_t stop = end;
            std::size_t next = end;
            bool hardBreak = true;
            // With width 10, "Hello wonderful world" is searched back from index 10 to the blank
            // at 5: this row shows "Hello" and the next starts at 6.
            if (end - p > width) {
                hardBreak = false;
                // s[p + width] exists because end lies beyond it; starting there keeps a word that
                // exactly fills the row.
                std::size_t j = p + width;
                while (j > p && s[j] != ' ')
                    --j;
                stop = (j == p) ? p + width : j; // a word longer than the line is cut
                next = stop;
                while (next < s.size() && s[next] == ' ')
                    ++next;
                // A line end right after the skipped blanks belongs to this row, or it would add
                // an empty one.
                if (next < s.size() && IsLineEnd(static_cast<std::uint8_t>(s[next]))) hardBreak = true;
            }
            std::size_t length = stop - p;
            // length is at most width, so the unsigned difference cannot wrap.
            int indent = center ? static_cast<int>((width - length) / 2) : 0;
            b.MoveStr(indent, std::string_view(s).substr(p, length), color);
            if (hardBreak) {
                next = SkipLineEnd(s, next);
                center = false;
            }
            p = next;
        }
        WriteLine(0, y, size.x, 1, b);
    }
}
