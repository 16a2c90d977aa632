#include "platform/term/ScrollFinder.h"

#include <algorithm>
#include <cstring>

namespace term {
namespace {

// Lines scrolled at once that are looked for.
constexpr int MaxScroll = 8;

int CountDifferent(const Cell* a, const Cell* b, int width) {
    int n = 0;
    for (int x = 0; x < width; ++x)
        n += !(a[x] == b[x]);
    return n;
}

} // namespace

ScrollFinder::ScrollFinder(const TerminalCapabilities& caps)
    : caps_(caps), cup_(caps.cup), csr_(caps.csr), il_(caps.il), dl_(caps.dl), indn_(caps.indn),
      rin_(caps.rin) {}

// One scroll sequence for lines top..bottom moving count lines up (or down), or empty when the
// terminal has no way to do it.
std::string ScrollFinder::Sequence(int top, int bottom, int count, bool up, int height) const {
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
bool ScrollFinder::Scroll(const ScreenBuffer& back, ScreenBuffer& front, std::span<const CellRun> runs,
                          std::string& out) {
    const int width = back.Width();
    const int height = back.Height();
    std::vector<int>& changed = changedInRow_;
    changed.assign(static_cast<std::size_t>(height), 0);
    for (const CellRun& run : runs)
        changed[static_cast<std::size_t>(run.y)] += run.length;
    if (std::count_if(changed.begin(), changed.end(), [](int n) { return n > 0; }) < 3) return false;

    // A scroll by count lines shows in lines that are equal to one count lines away; others are
    // not looked at more closely.
    auto hashes = [width, height](const ScreenBuffer& screen, std::vector<std::size_t>& lineHashes) {
        lineHashes.resize(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            // Two cells at a time, as one 8-byte number; the rest one by one.
            const Cell* row = screen.Row(y);
            std::uint64_t hash = 0;
            int x = 0;
            for (; x + 2 <= width; x += 2) {
                std::uint64_t two;
                std::memcpy(&two, row + x, sizeof two);
                hash = (hash ^ two) * 0x100000001B3u;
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
            std::string sequence = Sequence(top, bottom, count, up, height);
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
    if (bestUp) {
        for (int y = bestTop; y + bestCount <= bestBottom; ++y)
            std::copy(front.Row(y + bestCount), front.Row(y + bestCount) + width, front.WriteRow(y));
        for (int y = bestBottom - bestCount + 1; y <= bestBottom; ++y)
            for (int x = 0; x < width; ++x)
                front.Set(x, y, Unknown(back.At(x, y)));
    } else {
        for (int y = bestBottom; y - bestCount >= bestTop; --y)
            std::copy(front.Row(y - bestCount), front.Row(y - bestCount) + width, front.WriteRow(y));
        for (int y = bestTop; y < bestTop + bestCount; ++y)
            for (int x = 0; x < width; ++x)
                front.Set(x, y, Unknown(back.At(x, y)));
    }
    return true;
}

} // namespace term
