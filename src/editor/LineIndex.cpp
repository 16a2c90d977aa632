/*
 * Keeps one line-break count per block, so a lookup sums counts instead of reading text. Rebuild
 * sets the number of blocks and counts the text on both sides of the gap through Add, which later
 * adjusts the same counts as bytes come and go. Offsets are positions in the buffer, gap included.
 */
#include "editor/LineIndex.h"

#include <algorithm>
#include <cstring>

int CountBreaks(const std::uint8_t* bytes, std::size_t count, std::uint8_t lineBreak) {
    // Lines are far longer than one byte: jumping from break to break beats looking at every byte.
    int breaks = 0;
    const std::uint8_t* end = bytes + count;
    while (bytes < end) {
        const void* found = std::memchr(bytes, lineBreak, static_cast<std::size_t>(end - bytes));
        if (found == nullptr) break;
        ++breaks;
        bytes = static_cast<const std::uint8_t*>(found) + 1;
    }
    return breaks;
}

void LineIndex::Rebuild(const std::uint8_t* buffer, std::size_t size, std::size_t gapFrom, std::size_t gapTo,
                        std::uint8_t lineBreak) {
    // Rounded up, so a partly filled last block has a count too.
    counts_.assign((size + BlockSize - 1) / BlockSize, 0);
    Add(buffer, 0, std::min(gapFrom, size), lineBreak, 1);
    Add(buffer, std::min(gapTo, size), size, lineBreak, 1);
}

int LineIndex::Add(const std::uint8_t* buffer, std::size_t from, std::size_t to, std::uint8_t lineBreak,
                   int sign) {
    int total = 0;
    while (from < to) {
        const std::size_t block = from / BlockSize;
        // A range is split at block borders: 65000 to 70000 is counted as 65000 to 65536 in block
        // 0 and the rest in block 1.
        const std::size_t end = std::min(to, (block + 1) * BlockSize);
        const int breaks = CountBreaks(buffer + from, end - from, lineBreak);
        if (block < counts_.size())
            counts_[block] = static_cast<std::uint32_t>(static_cast<int>(counts_[block]) + sign * breaks);
        total += breaks;
        from = end;
    }
    return total;
}

std::size_t LineIndex::BreaksBefore(std::size_t block) const {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < std::min(block, counts_.size()); ++i)
        breaks += counts_[i];
    return breaks;
}

LineIndex::Found LineIndex::BlockOfBreak(std::size_t n) const {
    std::size_t before = 0;
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        // With counts 3, 0, 2 the fourth break gives block 2 with 3 before it; the third is still
        // in block 0.
        if (before + counts_[i] >= n) return {i, before};
        before += counts_[i];
    }
    return {counts_.size(), before};
}
