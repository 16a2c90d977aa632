#include "platform/term/LineShifts.h"

#include <algorithm>
#include <cstring>

namespace term {
namespace {

// Characters inserted or deleted at once that are looked for.
constexpr int MaxShift = 8;
// Rows moved by a column that are brought back column-wise rather than row by row.
constexpr std::size_t MinColumnRows = 3;

// A row with a wide character: its cells do not all take one column when shifted on the terminal.
// Its WideTail cells are found by a byte their code has (11h), which most rows lack altogether:
// one memchr instead of a look at every cell.
bool HasWide(const Cell* row, int width) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(row);
    const std::size_t size = sizeof(Cell) * static_cast<std::size_t>(width);
    for (std::size_t at = 0; at < size;) {
        const void* hit = std::memchr(bytes + at, 0x11, size - at);
        if (hit == nullptr) return false;
        const auto offset = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
        if (row[offset / sizeof(Cell)].ch == WideTail) return true;
        at = offset + 1;
    }
    return false;
}

} // namespace

LineShifts::LineShifts(const TerminalCapabilities& caps, RowWriter& writer)
    : caps_(caps), writer_(writer), ich_(caps.ich), dch_(caps.dch) {}

// Inserts (or deletes) count characters, or nothing when the terminal cannot.
std::string LineShifts::Sequence(bool insert, int count) const {
    const std::string& one = insert ? caps_.ich1 : caps_.dch1;
    const ParamCapability& many = insert ? ich_ : dch_;
    if (count == 1 && !one.empty()) return one;
    if (!many.Empty()) return many(count);
    if (!one.empty()) return Repeat(one, count);
    return {};
}

bool LineShifts::ApplyShift(const Shift& shift, const ScreenBuffer& back, int y, Cell* shown,
                            TerminalState& state, std::string& out) const {
    const std::string sequence = Sequence(shift.insert, shift.count);
    if (sequence.empty()) return false;
    writer_.MoveInRow(state, back.Row(y), shown, shift.x, y, out);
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
int LineShifts::FindShifts(const Cell* wanted, const Cell* shown, int width, int first, int end) {
    const Cell* w = wanted;
    const Cell* s = shown;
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

void LineShifts::EncodeRow(const ScreenBuffer& back, const RowChange& change, std::span<const CellRun> runs,
                           Cell* shown, TerminalState& state, std::string& out) {
    const int y = change.y, first = change.first, end = change.end;
    const int width = back.Width();
    const Cell* wanted = back.Row(y);

    // A plain row writes at least every changed cell that is not blank.
    const int written = FindShifts(wanted, shown, width, first, end);
    // The shifts first: a plain row that is longer than the best of them is given up early.
    bool found = false;
    TerminalState bestState;
    for (const Trial& trial : trials_) {
        scratch_.assign(shown, shown + width);
        TerminalState tried = state;
        trialBytes_.clear();
        bool done = true;
        for (int i = 0; i < trial.count; ++i)
            done = done && ApplyShift(trial.shifts[static_cast<std::size_t>(i)], back, y, scratch_.data(),
                                      tried, trialBytes_);
        const std::size_t limit = found ? bestBytes_.size() - 1 : std::string::npos;
        if (!done || !writer_.Write(back, y, scratch_.data(), tried, trialBytes_, limit, {})) continue;
        std::swap(bestBytes_, trialBytes_); // both keep their room for the next rows
        bestState = tried;
        std::swap(best_, scratch_);
        found = true;
    }
    scratch_.assign(shown, shown + width);
    TerminalState plain = state;
    trialBytes_.clear();
    if ((!found || bestBytes_.size() > static_cast<std::size_t>(written)) &&
        writer_.Write(back, y, scratch_.data(), plain, trialBytes_,
                      found ? bestBytes_.size() : std::string::npos, runs)) {
        std::swap(bestBytes_, trialBytes_);
        bestState = plain;
        std::swap(best_, scratch_);
    }
    out += bestBytes_;
    state = bestState;
    std::copy(best_.begin(), best_.end(), shown);
}

bool LineShifts::ShiftColumns(const ScreenBuffer& back, ScreenBuffer& front, std::span<const RowChange> rows,
                              TerminalState& state, std::string& out) {
    const int width = back.Width();
    const std::string remove = Sequence(false, 1);
    const std::string insert = Sequence(true, 1);
    if (remove.empty() || insert.empty()) return false;
    // Rows whose changed part shows its cells one column off (direction -1: they moved left, the new
    // cell comes last; 1: right, the new cell first), all one way. Where equal cells go on beyond
    // the change, the delete and the insert may stand anywhere in them: the columns the rows have
    // in common are taken, so that the steps from row to row are the shortest.
    int direction = 0;
    columns_.clear();
    for (const RowChange& row : rows) {
        const Cell* wanted = back.Row(row.y);
        const Cell* shown = front.Row(row.y);
        if (row.end - row.first < 3 || row.end >= width) continue;
        int moved = 0;
        if (direction <= 0 && std::equal(wanted + row.first, wanted + row.end - 1, shown + row.first + 1))
            moved = -1;
        else if (direction >= 0 && std::equal(wanted + row.first + 1, wanted + row.end, shown + row.first))
            moved = 1;
        if (moved == 0 || HasWide(wanted, width) || HasWide(shown, width)) continue;
        direction = moved;
        // How far the cells go on one column off to the left of the change and to its right.
        int low = row.first, high = row.end - 1;
        if (moved < 0) {
            while (low > 0 && wanted[low - 1] == shown[low])
                --low;
            while (high + 1 < width - 1 && wanted[high] == shown[high + 1])
                ++high;
        } else {
            while (low > 0 && wanted[low] == shown[low - 1])
                --low;
            while (high + 1 < width && wanted[high + 1] == shown[high])
                ++high;
        }
        columns_.push_back({row.y, low, row.first, row.end - 1, high});
    }
    if (columns_.size() < MinColumnRows) return false;
    // Deleting first in every row, then inserting: each step to the next row is a short one.
    const bool left = direction < 0;
    int x = left ? columns_.front().low : columns_.front().high;
    for (const ColumnRow& row : columns_) {
        x = left ? std::clamp(x, row.low, row.first) : std::clamp(x, row.last, row.high);
        CursorMotion::Append(writer_.Motion(state.at, x, row.y), out);
        state.at = {x, row.y};
        out += remove;
        Cell* shown = front.WriteRow(row.y);
        std::copy(shown + x + 1, shown + width, shown + x);
        shown[width - 1] = Unknown(back.At(width - 1, row.y));
    }
    x = left ? columns_.front().high : columns_.front().low;
    for (const ColumnRow& row : columns_) {
        x = left ? std::clamp(x, row.last, row.high) : std::clamp(x, row.low, row.first);
        CursorMotion::Append(writer_.Motion(state.at, x, row.y), out);
        state.at = {x, row.y};
        out += insert;
        Cell* shown = front.WriteRow(row.y);
        std::copy_backward(shown + x, shown + width - 1, shown + width);
        const Cell cell = back.At(x, row.y);
        writer_.Put(state, cell, width, back.Height(), out);
        shown[x] = cell;
    }
    return true;
}

} // namespace term
