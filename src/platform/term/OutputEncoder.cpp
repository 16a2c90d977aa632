#include "platform/term/OutputEncoder.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/term/Glyph.h"

namespace term {
namespace {

// PC colour order (black blue green cyan red magenta brown grey) in ANSI numbers.
constexpr int AnsiColors[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// Characters inserted or deleted at once, and lines scrolled at once, that are looked for.
constexpr int MaxShift = 8;
constexpr int MaxScroll = 8;
// Frames that change at most this many rows besides the cursor's own draw the cursor first.
constexpr std::size_t MaxSavedRows = 2;
// No motion is as long as this many bytes of cells written again.
constexpr int MaxRewrite = 10;
// No motion to the right is shorter than this many bytes.
constexpr int ShortestMotion = 3;

std::string Repeat(const std::string& step, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += step;
    return out;
}

// The parameters of "ESC [ params m", or false when s is not such a sequence.
bool SgrParams(const std::string& s, std::string& params) {
    if (s.size() < 4 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
    params = s.substr(2, s.size() - 3);
    return !params.empty() && params.find_first_not_of("0123456789;") == std::string::npos;
}

bool Visible(const CursorState& cursor, int width, int height) {
    return cursor.shape != CursorShape::Hidden && cursor.x >= 0 && cursor.y >= 0 && cursor.x < width &&
           cursor.y < height;
}

bool IsBlank(Cell cell) {
    return cell.ch == ' ' || cell.ch == 0;
}

// Stands for a cell whose contents on the terminal are unknown: it differs from the wanted one.
Cell Unknown(Cell wanted) {
    return {wanted.ch == LastCellCode ? U' ' : LastCellCode, wanted.attr};
}

// A row with a wide character: its cells do not all take one column when shifted on the terminal.
bool HasWide(const Cell* row, int width) {
    return std::any_of(row, row + width, [](Cell cell) { return cell.ch == WideTail; });
}

int CountDifferent(const Cell* a, const Cell* b, int width) {
    int n = 0;
    for (int x = 0; x < width; ++x)
        n += !(a[x] == b[x]);
    return n;
}

} // namespace

OutputEncoder::OutputEncoder(const TerminalCapabilities& caps, int colorCount)
    : caps_(caps), motion_(caps), ech_(caps.ech), cup_(caps.cup), csr_(caps.csr), ich_(caps.ich),
      dch_(caps.dch), il_(caps.il), dl_(caps.dl), indn_(caps.indn), rin_(caps.rin), setShape_(caps.setShape),
      colorCount_(colorCount), saveRestore_(caps.sc == "\x1b"
                                                       "7" &&
                                            caps.rc == "\x1b"
                                                       "8") {
    for (int b = 0; b < 256; ++b)
        styles_[static_cast<std::size_t>(b)] = StyleOf(static_cast<std::uint8_t>(b));
    const bool ansi = !caps_.setaf.empty() && !caps_.setab.empty();
    for (int pc = 0; pc < 16; ++pc) {
        // setaf counts in ANSI order, the older setf in the PC's own.
        const int color = ansi ? AnsiColors[pc & 7] + (pc & 8) : pc;
        fgStrings_[static_cast<std::size_t>(pc)] = ParamCapability(ansi ? caps_.setaf : caps_.setf)(color);
        bgStrings_[static_cast<std::size_t>(pc)] = ParamCapability(ansi ? caps_.setab : caps_.setb)(color);
    }
    mergedSgr_ = SgrParams(caps_.bold, boldParam_) && SgrParams(caps_.rev, reverseParam_) &&
                 SgrParams(caps_.smul, underlineParam_);
    for (int pc = 0; pc < colorCount_; ++pc)
        mergedSgr_ =
            mergedSgr_ &&
            SgrParams(fgStrings_[static_cast<std::size_t>(pc)], fgParams_[static_cast<std::size_t>(pc)]) &&
            SgrParams(bgStrings_[static_cast<std::size_t>(pc)], bgParams_[static_cast<std::size_t>(pc)]);
}

OutputEncoder::Style OutputEncoder::StyleOf(std::uint8_t attr) const {
    Style style;
    int fg = attr & 0x0F;
    int bg = attr >> 4;
    if (colorCount_ == 16) {
        style.fg = fg;
        style.bg = bg;
    } else if (colorCount_ == 8) {
        style.fg = fg & 7;
        style.bg = bg & 7;
        style.bold = (fg & 8) != 0;
    } else {
        // The monochrome reading of a PC attribute: light on dark is normal, dark on light reverse.
        style.reverse = (bg & 7) > (fg & 7);
        style.bold = (fg & 8) != 0;
        style.underline = (attr & 0x77) == 0x01;
    }
    return style;
}

// Erasing fills with the current background on some terminals and the default one on others;
// it stands in for blank cells only where that is what they show.
bool OutputEncoder::ErasesAs(const Style& style) const {
    if (style.reverse || style.underline) return false;
    return style.bg < 0 || caps_.eraseInColour;
}

void OutputEncoder::SetPen(State& state, const Style& style, std::string& out) const {
    if (state.penKnown && state.pen == style) return;
    const Style& pen = state.pen;
    const bool reset = !state.penKnown || (pen.bold && !style.bold) || (pen.reverse && !style.reverse) ||
                       (pen.underline && !style.underline) || (pen.fg >= 0 && style.fg < 0) ||
                       (pen.bg >= 0 && style.bg < 0);
    // The first time the terminal's own reset; later a reset merged into the one sequence.
    if (!state.penKnown || (reset && !mergedSgr_)) out += caps_.sgr0;
    auto on = [&](bool wanted, bool had) { return wanted && (reset || !had); };
    const bool fg = style.fg >= 0 && (reset || pen.fg != style.fg);
    const bool bg = style.bg >= 0 && (reset || pen.bg != style.bg);
    if (mergedSgr_) {
        // ESC [ and the parameters joined by ';', taken back when there are none.
        const std::size_t start = out.size();
        out += "\x1b[";
        auto add = [&](const std::string& p) {
            if (out.size() > start + 2) out += ';';
            out += p;
        };
        if (state.penKnown && reset) out += '0';
        if (on(style.bold, pen.bold)) add(boldParam_);
        if (on(style.reverse, pen.reverse)) add(reverseParam_);
        if (on(style.underline, pen.underline)) add(underlineParam_);
        if (fg) add(fgParams_[static_cast<std::size_t>(style.fg)]);
        if (bg) add(bgParams_[static_cast<std::size_t>(style.bg)]);
        if (out.size() > start + 2)
            out += 'm';
        else
            out.resize(start);
    } else {
        if (on(style.bold, pen.bold)) out += caps_.bold;
        if (on(style.reverse, pen.reverse)) out += caps_.rev;
        if (on(style.underline, pen.underline)) out += caps_.smul;
        if (fg) out += fgStrings_[static_cast<std::size_t>(style.fg)];
        if (bg) out += bgStrings_[static_cast<std::size_t>(style.bg)];
    }
    state.pen = style;
    state.penKnown = true;
}

void OutputEncoder::MoveInRow(State& state, const Cell* wanted, const Cell* shown, int x, int y,
                              std::string& out) const {
    if (state.at.y == y && state.at.x == x) return;
    // Writing the cells in between again can be shorter than any motion.
    int rewrite = -1; // the bytes of the cells in between, when they can be written again
    if (state.at.y == y && state.at.x >= 0 && state.at.x < x && state.penKnown) {
        int bytes = 0;
        int c = state.at.x;
        for (; c < x && bytes <= MaxRewrite; ++c) {
            if (!(wanted[c] == shown[c]) || !(styles_[wanted[c].attr] == state.pen)) break;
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

void OutputEncoder::Put(State& state, Cell cell, int width, int height, std::string& out) const {
    // Writing the bottom right cell of a terminal that wraps at once would scroll the screen.
    if (state.at.x == width - 1 && state.at.y == height - 1 && caps_.autoMargins && !caps_.eatNewlineGlitch)
        return;
    const Style& style = styles_[cell.attr];
    if (!state.penKnown || !(state.pen == style)) SetPen(state, style, out);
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
void OutputEncoder::AppendGlyphs(const Cell* from, const Cell* to, std::string& out) const {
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

bool OutputEncoder::PlainRow(const ScreenBuffer& back, int y, Cell* shown, State& state, std::string& out,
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
            if (x >= writeUntil && IsBlank(wanted[x]) && ErasesAs(styles_[wanted[x].attr])) {
                const Blanks blanks = blanksAt(x);
                if (blanks.erase) {
                    MoveInRow(state, wanted, shown, x, y, out);
                    SetPen(state, styles_[wanted[x].attr], out);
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
                const bool erasable = ErasesAs(styles_[attr]);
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

bool OutputEncoder::ApplyShift(const Shift& shift, const ScreenBuffer& back, int y, Cell* shown, State& state,
                               std::string& out) const {
    const std::string& one = shift.insert ? caps_.ich1 : caps_.dch1;
    const ParamCapability& many = shift.insert ? ich_ : dch_;
    std::string sequence;
    if (shift.count == 1 && !one.empty())
        sequence = one;
    else if (!many.Empty())
        sequence = many(shift.count);
    else if (!one.empty())
        sequence = Repeat(one, shift.count);
    else
        return false;
    MoveInRow(state, back.Row(y), shown, shift.x, y, out);
    out += sequence;
    // The cells that come in are blank in a colour that depends on the terminal: unknown.
    const int width = back.Width();
    const Cell* wanted = back.Row(y);
    if (shift.insert) {
        std::copy_backward(shown + shift.x, shown + width - shift.count, shown + width);
        for (int x = shift.x; x < shift.x + shift.count; ++x)
            shown[x] = Unknown(wanted[x]);
    } else {
        std::copy(shown + shift.x + shift.count, shown + width, shown + shift.x);
        for (int x = width - shift.count; x < width; ++x)
            shown[x] = Unknown(wanted[x]);
    }
    return true;
}

// The shifts worth trying on a row whose changed part is [first, end): those that explain most of
// the change and fit at one end of it. Returns how many changed cells there are not blank. Insert at the
// start; or, where the row goes on unchanged after the shifted part, delete as many first at its end so that
// the rest stays in place (and the other way round).
int OutputEncoder::FindShifts(const Cell* wanted, const Cell* shown, int width, int first, int end) {
    // The cells as numbers, which the counts below compare many times over.
    wantedKeys_.resize(static_cast<std::size_t>(width));
    shownKeys_.resize(static_cast<std::size_t>(width));
    std::memcpy(wantedKeys_.data(), wanted, sizeof(Cell) * static_cast<std::size_t>(width));
    std::memcpy(shownKeys_.data(), shown, sizeof(Cell) * static_cast<std::size_t>(width));
    const std::uint32_t* w = wantedKeys_.data();
    const std::uint32_t* s = shownKeys_.data();
    int changed = 0, written = 0;
    for (int x = first; x < end; ++x) {
        changed += w[x] != s[x];
        written += (w[x] != s[x]) & !IsBlank(wanted[x]);
    }
    trials_.clear();
    if (HasWide(wanted, width) || HasWide(shown, width)) return written;
    for (int n = 1; n <= MaxShift && n < end - first; ++n) {
        // Cells that the shift by n puts in place, counted where one of its ends fits.
        auto matched = [&](int from, int to, int offset) {
            if (w[from] != s[from + offset] && w[to - 1] != s[to - 1 + offset]) return 0;
            int count = 0;
            for (int x = from; x < to; ++x)
                count += (w[x] == s[x + offset]) & (w[x] != s[x]);
            return count;
        };
        auto worth = [&](int count) { return count > n + 2 && 2 * count >= changed; };
        if (worth(matched(first + n, end, -n))) {
            trials_.push_back({{Shift{true, first, n}}, 1});
            if (end < width) trials_.push_back({{Shift{false, end - n, n}, Shift{true, first, n}}, 2});
        }
        if (worth(matched(first, end - n, n))) {
            trials_.push_back({{Shift{false, first, n}}, 1});
            if (end < width) trials_.push_back({{Shift{false, first, n}, Shift{true, end - n, n}}, 2});
        }
    }
    return written;
}

void OutputEncoder::EncodeRow(const ScreenBuffer& back, ScreenBuffer& front, const RowSpan& span,
                              std::string& out) {
    const int y = span.y, first = span.first, end = span.end;
    const int width = back.Width();
    const Cell* wanted = back.Row(y);
    Cell* shown = front.Row(y);

    // A plain row writes at least every changed cell that is not blank.
    const int written = FindShifts(wanted, shown, width, first, end);
    // The shifts first: a plain row that is longer than the best of them is given up early.
    bool found = false;
    State bestState;
    for (const Trial& trial : trials_) {
        scratch_.assign(shown, shown + width);
        State state = state_;
        trialBytes_.clear();
        bool done = true;
        for (int i = 0; i < trial.count; ++i)
            done = done && ApplyShift(trial.shifts[static_cast<std::size_t>(i)], back, y, scratch_.data(),
                                      state, trialBytes_);
        const std::size_t limit = found ? bestBytes_.size() - 1 : std::string::npos;
        if (!done || !PlainRow(back, y, scratch_.data(), state, trialBytes_, limit, {})) continue;
        std::swap(bestBytes_, trialBytes_); // both keep their room for the next rows
        bestState = state;
        std::swap(best_, scratch_);
        found = true;
    }
    scratch_.assign(shown, shown + width);
    State state = state_;
    trialBytes_.clear();
    if ((!found || bestBytes_.size() > static_cast<std::size_t>(written)) &&
        PlainRow(back, y, scratch_.data(), state, trialBytes_, found ? bestBytes_.size() : std::string::npos,
                 std::span<const CellRun>(runs_).subspan(span.runFirst, span.runEnd - span.runFirst))) {
        std::swap(bestBytes_, trialBytes_);
        bestState = state;
        std::swap(best_, scratch_);
    }
    out += bestBytes_;
    state_ = bestState;
    std::copy(best_.begin(), best_.end(), shown);
}

// One scroll sequence for lines top..bottom moving count lines up (or down), or empty when the
// terminal has no way to do it.
std::string OutputEncoder::ScrollSequence(int top, int bottom, int count, bool up, int height) const {
    std::string best;
    auto consider = [&](const std::string& option) {
        if (!option.empty() && (best.empty() || option.size() < best.size())) best = option;
    };
    const std::string& one = up ? caps_.ind : caps_.ri;
    const ParamCapability& many = up ? indn_ : rin_;
    std::string lines = one.empty() ? std::string() : Repeat(one, count);
    if (!many.Empty() && (lines.empty() || many(count).size() < lines.size())) lines = many(count);
    if (!lines.empty() && (top == 0 && bottom == height - 1)) {
        consider(cup_(up ? bottom : top, 0) + lines);
    } else if (!lines.empty() && !caps_.csr.empty()) {
        consider(csr_(top, bottom) + cup_(up ? bottom : top, 0) + lines + csr_(0, height - 1));
    }
    auto insertLines = [&](int n) {
        std::string s = il_.Empty() ? std::string() : il_(n);
        if (!caps_.il1.empty() && (s.empty() || n * caps_.il1.size() < s.size())) s = Repeat(caps_.il1, n);
        return s;
    };
    auto deleteLines = [&](int n) {
        std::string s = dl_.Empty() ? std::string() : dl_(n);
        if (!caps_.dl1.empty() && (s.empty() || n * caps_.dl1.size() < s.size())) s = Repeat(caps_.dl1, n);
        return s;
    };
    const std::string insert = insertLines(count);
    const std::string remove = deleteLines(count);
    if (!insert.empty() && !remove.empty()) {
        if (up)
            consider(cup_(top, 0) + remove +
                     (bottom == height - 1 ? std::string() : cup_(bottom - count + 1, 0) + insert));
        else
            consider((bottom == height - 1 ? std::string() : cup_(bottom - count + 1, 0) + remove) +
                     cup_(top, 0) + insert);
    }
    return best;
}

// Looks for a block of lines that the terminal shows moved up or down by a few lines; when moving
// them there saves more than it costs, sends the scroll and takes it into front.
bool OutputEncoder::Scroll(const ScreenBuffer& back, ScreenBuffer& front, std::string& out) {
    const int width = back.Width();
    const int height = back.Height();
    std::vector<int>& changed = changedInRow_;
    changed.assign(static_cast<std::size_t>(height), 0);
    for (const CellRun& run : runs_)
        changed[static_cast<std::size_t>(run.y)] += run.length;
    if (std::count_if(changed.begin(), changed.end(), [](int n) { return n > 0; }) < 3) return false;

    // A scroll by count lines shows in lines that are equal to one count lines away; others are
    // not looked at more closely.
    auto hashes = [width, height](const ScreenBuffer& screen, std::vector<std::size_t>& lineHashes) {
        lineHashes.resize(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            // Four cells at a time, as one 8-byte number; the rest one by one.
            const Cell* row = screen.Row(y);
            std::uint64_t hash = 0;
            int x = 0;
            for (; x + 4 <= width; x += 4) {
                std::uint64_t four;
                std::memcpy(&four, row + x, sizeof four);
                hash = (hash ^ four) * 0x100000001B3u;
            }
            for (; x < width; ++x)
                hash = (hash ^ (static_cast<std::uint64_t>(row[x].ch) << 8 | row[x].attr)) * 0x100000001B3u;
            lineHashes[static_cast<std::size_t>(y)] = static_cast<std::size_t>(hash);
        }
    };
    hashes(back, backHashes_);
    hashes(front, frontHashes_);
    auto equalLines = [&](int count, bool up) {
        int n = 0;
        for (int y = up ? 0 : count; y < (up ? height - count : height); ++y)
            n += backHashes_[static_cast<std::size_t>(y)] ==
                     frontHashes_[static_cast<std::size_t>(up ? y + count : y - count)] &&
                 changed[static_cast<std::size_t>(y)] > 0;
        return n;
    };

    int bestGain = 0, bestTop = 0, bestBottom = 0, bestCount = 0;
    bool bestUp = true;
    std::string bestSequence;
    for (int count = 1; count <= MaxScroll && count < height; ++count)
        for (bool up : {true, false}) {
            if (equalLines(count, up) < 2) continue;
            // Rows y of back that the scroll fills from row y + count (up) or y - count (down).
            int sum = 0, start = up ? 0 : count;
            int segmentGain = 0, segmentStart = 0, segmentEnd = -1;
            for (int y = start; y < (up ? height - count : height); ++y) {
                const int from = up ? y + count : y - count;
                const int gain = changed[static_cast<std::size_t>(y)] -
                                 CountDifferent(back.Row(y), front.Row(from), width);
                if (sum <= 0) {
                    sum = 0;
                    start = y;
                }
                sum += gain;
                if (sum > segmentGain) {
                    segmentGain = sum;
                    segmentStart = start;
                    segmentEnd = y;
                }
            }
            if (segmentEnd < 0) continue;
            const int top = up ? segmentStart : segmentStart - count;
            const int bottom = up ? segmentEnd + count : segmentEnd;
            // The lines that come in are unknown and drawn whole.
            int gain = segmentGain;
            for (int y = up ? bottom - count + 1 : top; y < (up ? bottom + 1 : top + count); ++y)
                gain -= width - changed[static_cast<std::size_t>(y)];
            if (gain <= bestGain) continue;
            std::string sequence = ScrollSequence(top, bottom, count, up, height);
            gain -= static_cast<int>(sequence.size());
            if (sequence.empty() || gain <= bestGain) continue;
            bestGain = gain;
            bestTop = top;
            bestBottom = bottom;
            bestCount = count;
            bestUp = up;
            bestSequence = std::move(sequence);
        }
    if (bestSequence.empty()) return false;

    out += bestSequence;
    state_.at = {};
    if (bestUp) {
        for (int y = bestTop; y + bestCount <= bestBottom; ++y)
            std::copy(front.Row(y + bestCount), front.Row(y + bestCount) + width, front.Row(y));
        for (int y = bestBottom - bestCount + 1; y <= bestBottom; ++y)
            for (int x = 0; x < width; ++x)
                front.At(x, y) = Unknown(back.At(x, y));
    } else {
        for (int y = bestBottom; y - bestCount >= bestTop; --y)
            std::copy(front.Row(y - bestCount), front.Row(y - bestCount) + width, front.Row(y));
        for (int y = bestTop; y < bestTop + bestCount; ++y)
            for (int x = 0; x < width; ++x)
                front.At(x, y) = Unknown(back.At(x, y));
    }
    return true;
}

void OutputEncoder::PlaceCursor(const CursorState& cursor, int width, int height, std::string& out) {
    if (!Visible(cursor, width, height)) {
        if (visibility_ != Visibility::Hidden) out += caps_.civis;
        visibility_ = Visibility::Hidden;
        return;
    }
    if (!(state_.at == Place{cursor.x, cursor.y})) {
        CursorMotion::Append(Motion(state_.at, cursor.x, cursor.y), out);
        state_.at = {cursor.x, cursor.y};
    }
    // Without DECSCUSR the terminal's "very visible" cursor stands for the block.
    const Visibility wanted =
        caps_.setShape.empty() && cursor.shape == CursorShape::Overwrite && !caps_.cvvis.empty()
            ? Visibility::VeryVisible
            : Visibility::Normal;
    if (visibility_ != wanted) out += wanted == Visibility::VeryVisible ? caps_.cvvis : caps_.cnorm;
    visibility_ = wanted;
    if (!caps_.setShape.empty() && cursor.shape != shapeSent_) {
        // Blinking underline for insert, blinking block for overwrite, as on the PC.
        setShape_.Append(out, cursor.shape == CursorShape::Insert ? 3 : 1);
        shapeSent_ = cursor.shape;
    }
}

void OutputEncoder::Frame(ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor,
                          std::string& out) {
    back.MendWideCharacters();
    Compose(back, front, cursor, out);
    back.MarkShown();
}

void OutputEncoder::Compose(const ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor,
                            std::string& out) {
    const int width = back.Width();
    const int height = back.Height();
    if (front.Width() != width || front.Height() != height) {
        front.Resize(width, height);
        forget_ = true;
    }
    if (forget_) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                front.At(x, y) = Unknown(back.At(x, y));
        state_ = State{};
        visibility_ = Visibility::Unknown;
        shapeSent_ = CursorShape::Hidden;
    }
    runs_.clear();
    back.ChangesFrom(front, runs_, forget_ ? ScreenBuffer::Rows::All : ScreenBuffer::Rows::Written);
    if (runs_.empty() && !forget_ && cursor == shown_) return;
    // A scroll moves what the terminal shows in rows that may not have been written.
    if (!forget_ && Scroll(back, front, out)) {
        runs_.clear();
        back.ChangesFrom(front, runs_, ScreenBuffer::Rows::All);
    }
    forget_ = false;
    spans_.clear();
    RowSpan cursorSpan{-1, 0, 0, 0, 0};
    const int cursorRow = cursor.shape == CursorShape::Hidden ? -1 : cursor.y;
    for (std::size_t i = 0, next = 0; i < runs_.size(); i = next) {
        next = i;
        while (next < runs_.size() && runs_[next].y == runs_[i].y)
            ++next;
        const RowSpan span{runs_[i].y, runs_[i].x, runs_[next - 1].x + runs_[next - 1].length, i, next};
        if (span.y == cursorRow)
            cursorSpan = span;
        else
            spans_.push_back(span);
    }
    if (saveRestore_ && Visible(cursor, width, height) && !spans_.empty() && spans_.size() <= MaxSavedRows &&
        CursorFirstIsShorter(back, cursorSpan, cursor))
        CursorFirst(back, front, cursorSpan, cursor, out);
    else
        OtherRowsFirst(back, front, cursorSpan, cursor, out);
    shown_ = cursor;
}

// Row by row from the top; the cursor's own row last, so the cursor needs no move back.
void OutputEncoder::OtherRowsFirst(const ScreenBuffer& back, ScreenBuffer& front, RowSpan cursorSpan,
                                   const CursorState& cursor, std::string& out) {
    for (const RowSpan& span : spans_)
        EncodeRow(back, front, span, out);
    if (cursorSpan.y >= 0) EncodeRow(back, front, cursorSpan, out);
    PlaceCursor(cursor, back.Width(), back.Height(), out);
}

// Weighs the motions in which the two orders differ: to the other rows and from them back to the
// cursor's row, with the colours set again there, against saving and restoring the cursor.
bool OutputEncoder::CursorFirstIsShorter(const ScreenBuffer& back, RowSpan cursorSpan,
                                         const CursorState& cursor) const {
    auto motion = [this](Place from, int x, int y) { return Motion(from, x, y).size; };
    const RowSpan& firstOther = spans_.front();
    const RowSpan& lastOther = spans_.back();
    const bool rowChanged = cursorSpan.y >= 0;
    const Place rowStart = rowChanged ? Place{cursorSpan.first, cursorSpan.y} : Place{cursor.x, cursor.y};
    const Place otherEnd{std::min(lastOther.end, back.Width() - 1), lastOther.y};
    int otherRowsFirst =
        motion(state_.at, firstOther.first, firstOther.y) + motion(otherEnd, rowStart.x, rowStart.y);
    // The pen the other rows leave is the colour of their last changed cell.
    const Cell lastWritten = back.At(lastOther.end - 1, lastOther.y);
    if (rowChanged && !(styles_[back.At(rowStart.x, rowStart.y).attr] == styles_[lastWritten.attr]))
        otherRowsFirst += 5; // a colour change, about
    const int cursorFirst = motion(state_.at, rowStart.x, rowStart.y) +
                            static_cast<int>(caps_.sc.size() + caps_.rc.size()) +
                            motion({cursor.x, cursor.y}, firstOther.first, firstOther.y);
    return cursorFirst < otherRowsFirst;
}

// The cursor's row and the cursor first, then the few other rows between saving the cursor and
// restoring it, which also gives back the colours it had: shorter than the way back to the cursor
// from rows that lie elsewhere, such as the window's frame.
void OutputEncoder::CursorFirst(const ScreenBuffer& back, ScreenBuffer& front, RowSpan cursorSpan,
                                const CursorState& cursor, std::string& out) {
    if (cursorSpan.y >= 0) EncodeRow(back, front, cursorSpan, out);
    PlaceCursor(cursor, back.Width(), back.Height(), out);
    out += caps_.sc;
    const State saved = state_;
    for (const RowSpan& span : spans_)
        EncodeRow(back, front, span, out);
    out += caps_.rc;
    state_ = saved;
}

} // namespace term
