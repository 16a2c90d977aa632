#include "platform/term/RowWriter.h"

#include <algorithm>

#include "platform/term/Glyph.h"

namespace term {
namespace {

// No motion is as long as this many bytes of cells written again.
constexpr int MaxRewrite = 10;
// No motion to the right is shorter than this many bytes.
constexpr int ShortestMotion = 3;

} // namespace

std::string Repeat(const std::string& step, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += step;
    return out;
}

RowWriter::RowWriter(const TerminalCapabilities& caps, const Pen& pen, const CursorMotion& motion)
    : caps_(caps), pen_(pen), motion_(motion), ech_(caps.ech) {}

void RowWriter::MoveInRow(TerminalState& state, const Cell* wanted, const Cell* shown, int x, int y,
                          std::string& out) const {
    if (state.at.y == y && state.at.x == x) return;
    // Writing the cells in between again can be shorter than any motion.
    int rewrite = -1; // the bytes of the cells in between, when they can be written again
    // Not from the right half of a wide character: its glyph is written with the left half, and
    // writing on from there would go on a column short.
    if (state.at.y == y && state.at.x >= 0 && state.at.x < x && state.penKnown &&
        wanted[state.at.x].ch != WideTail) {
        int bytes = 0;
        int c = state.at.x;
        for (; c < x && bytes <= MaxRewrite; ++c) {
            if (!(wanted[c] == shown[c]) || !(pen_.StyleOf(wanted[c].attr) == state.pen)) break;
            bytes += static_cast<int>(GlyphSize(wanted[c].ch));
        }
        if (c == x) rewrite = bytes;
    }
    if (rewrite >= 0 && rewrite < ShortestMotion) {
        AppendGlyphs(wanted + state.at.x, wanted + x, out);
    } else {
        const CursorMotion::Way way = Motion(state.at, x, y);
        if (rewrite >= 0 && rewrite < way.size)
            AppendGlyphs(wanted + state.at.x, wanted + x, out);
        else
            CursorMotion::Append(way, out);
    }
    state.at = {x, y};
}

void RowWriter::Put(TerminalState& state, Cell cell, int width, int height, std::string& out) const {
    // Writing the bottom right cell of a terminal that wraps at once would scroll the screen.
    if (state.at.x == width - 1 && state.at.y == height - 1 && caps_.autoMargins && !caps_.eatNewlineGlitch)
        return;
    const Style& style = pen_.StyleOf(cell.attr);
    if (!state.penKnown || !(state.pen == style)) pen_.Set(state, style, out);
    AppendGlyph(out, cell.ch);
    if (++state.at.x < width) return;
    if (!caps_.autoMargins)
        state.at.x = width - 1;
    else if (caps_.eatNewlineGlitch)
        state.at.x = -1;
    else
        state.at = state.at.y + 1 < height ? Place{0, state.at.y + 1} : Place{};
}

// Gathered in chunks, so that a row's text goes out in a few appends and not byte by byte.
void RowWriter::AppendGlyphs(const Cell* from, const Cell* to, std::string& out) const {
    constexpr std::size_t ChunkBytes = 256;
    char chunk[ChunkBytes];
    std::size_t used = 0;
    for (; from != to; ++from) {
        const char32_t ch = from->ch;
        if (ch >= FirstCluster) {
            out.append(chunk, used);
            used = 0;
            AppendGlyph(out, ch);
            continue;
        }
        used += PutGlyph(ch, chunk + used);
        if (used > ChunkBytes - 4) {
            out.append(chunk, used);
            used = 0;
        }
    }
    out.append(chunk, used);
}

bool RowWriter::Write(const ScreenBuffer& back, int y, Cell* shown, TerminalState& state, std::string& out,
                      std::size_t limit, std::span<const CellRun> runs) {
    if (runs.empty()) {
        rowRuns_.clear();
        back.RowChangesFrom(shown, y, rowRuns_);
        runs = rowRuns_;
    }
    if (runs.empty()) return out.size() <= limit;
    const int width = back.Width();
    const Cell* wanted = back.Row(y);
    // Runs that only a cell or two in the same colours keep apart are written as one: no cursor
    // motion is shorter than writing those cells again.
    plainRuns_.clear();
    for (const CellRun& run : runs) {
        if (!plainRuns_.empty()) {
            CellRun& last = plainRuns_.back();
            const int gap = last.x + last.length;
            const std::uint8_t attr = wanted[gap - 1].attr;
            int bytes = 0;
            int x = gap;
            for (; x < run.x && bytes < ShortestMotion && wanted[x].attr == attr; ++x)
                bytes += static_cast<int>(GlyphSize(wanted[x].ch));
            if (x == run.x && bytes < ShortestMotion) {
                last.length = run.x + run.length - last.x;
                continue;
            }
        }
        plainRuns_.push_back(run);
    }
    const int lastChange = plainRuns_.back().x + plainRuns_.back().length;
    // Blanks from x that the terminal can erase, to the line end or as a count of them: where they
    // end, and whether erasing them is shorter. An erase leaves the cursor where it is, so a change
    // after it needs a move.
    struct Blanks {
        int end;
        bool erase;
        bool toEnd;
    };
    auto blanksAt = [&](int x) {
        int end = x + 1;
        while (end < width && IsBlank(wanted[end]) && wanted[end].attr == wanted[x].attr)
            ++end;
        int changed = 0;
        for (int c = x; c < end; ++c)
            changed += !(wanted[c] == shown[c]);
        const bool toEnd = end == width && !caps_.el.empty();
        const int erase = toEnd ? static_cast<int>(caps_.el.size()) : ech_.Empty() ? 0 : ech_.Size(end - x);
        return Blanks{end, erase > 0 && changed > erase && changed > erase + (end < lastChange ? 4 : 0),
                      toEnd};
    };
    int skipTo = 0;     // past what was erased
    int writeUntil = 0; // the blanks of a stretch that is written, not erased
    for (const CellRun& run : plainRuns_) {
        for (int x = std::max(run.x, skipTo); x < run.x + run.length; ++x) {
            if (x >= writeUntil && IsBlank(wanted[x]) && pen_.ErasesAs(pen_.StyleOf(wanted[x].attr))) {
                const Blanks blanks = blanksAt(x);
                if (blanks.erase) {
                    MoveInRow(state, wanted, shown, x, y, out);
                    pen_.Set(state, pen_.StyleOf(wanted[x].attr), out);
                    if (blanks.toEnd)
                        out += caps_.el;
                    else
                        ech_.Append(out, blanks.end - x);
                    std::copy(wanted + x, wanted + blanks.end, shown + x);
                    skipTo = blanks.end;
                    x = blanks.end - 1;
                    continue;
                }
                writeUntil = blanks.end;
            }
            if (state.at.y != y || state.at.x != x) MoveInRow(state, wanted, shown, x, y, out);
            Put(state, wanted[x], width, back.Height(), out);
            shown[x] = wanted[x];
            // The cells after it in the same colours go out as their glyphs alone, up to blanks that
            // are better erased, and short of the last column.
            if (state.at.x == x + 1) {
                const std::uint8_t attr = wanted[x].attr;
                const bool erasable = pen_.ErasesAs(pen_.StyleOf(attr));
                const int stop = std::min(run.x + run.length, width - 1);
                int end = x + 1;
                for (; end < stop && wanted[end].attr == attr; ++end) {
                    if (end < writeUntil || !erasable || !IsBlank(wanted[end])) continue;
                    const Blanks blanks = blanksAt(end);
                    if (blanks.erase) break;
                    writeUntil = blanks.end;
                }
                AppendGlyphs(wanted + x + 1, wanted + end, out);
                std::copy(wanted + x + 1, wanted + end, shown + x + 1);
                state.at.x = end;
                x = end - 1;
            }
            if (out.size() > limit) return false;
        }
    }
    return out.size() <= limit;
}

} // namespace term
