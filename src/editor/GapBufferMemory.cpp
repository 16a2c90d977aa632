// The gap buffer's memory: a DOS text's block of the pool or a Linux text's own memory, the gap that
// moves only for a change, and the line index that is kept up to date with every byte that moves.
#include "editor/GapBuffer.h"

#include <algorithm>
#include <cstring>

#include "editor/EditPool.h"
#include "editor/TextMemory.h"

namespace {

// A Linux text's memory keeps room for about a sixteenth more, so that typing rarely resizes it and
// a big text costs little more than its bytes.
unsigned LinuxRoomFor(unsigned n) {
    const unsigned long long room = n + n / 16ULL + (1U << 20);
    return static_cast<unsigned>(std::min<unsigned long long>(room, MaxLinuxLength));
}

} // namespace

bool GapBuffer::SetKind(TextKind newKind, bool newLfLines) {
    // Another kind has other line ends, and lives in other memory.
    if (newKind != kind) {
        if (!MoveText(newKind)) return false;
        kind = newKind;
        lineIndex_.Rebuild(buffer, bufSize, gapPtr, gapPtr + gapLen, BreakByte());
        limit = {MaxLineLength, LineOf(bufLen) + 1};
        curPos.y = LineOf(curPtr);
        drawLine = curPos.y;
        drawPtr = LineStart(curPtr);
        curPos.x = CharPos(drawPtr, curPtr);
        SetColumnLimit();
    }
    lfLines = newKind == TextKind::Linux && newLfLines;
    Update(ufView);
    return true;
}

// A DOS text lives in a block of the pool, a Linux text in memory of its own: the text, the gap and
// the undo record are copied over as they lie.
bool GapBuffer::MoveText(TextKind newKind) {
    std::uint8_t* const old = buffer;
    const unsigned oldSize = bufSize;
    const unsigned tail = bufLen - gapPtr + delCount;
    unsigned newSize = 0;
    if (newKind == TextKind::Linux) {
        newSize = LinuxRoomFor(bufLen + delCount);
        std::uint8_t* own = ResizeTextMemory(nullptr, 0, newSize);
        if (own == nullptr) return false;
        buffer = own;
    } else {
        const unsigned n = bufLen + delCount;
        EditPool* pool = EditorPool();
        if (n > MaxBufLength || pool == nullptr) return false;
        newSize = n <= 61440 ? (n + 4095) / 4096 * 4096 : MaxBufLength;
        if (!pool->NewBlock(buffer) || !pool->ResizeBlock(buffer, newSize)) {
            if (buffer != nullptr) pool->ReleaseBlock(buffer);
            buffer = old;
            return false;
        }
    }
    if (old != nullptr) {
        std::memcpy(buffer, old, gapPtr);
        std::memcpy(buffer + newSize - tail, old + oldSize - tail, tail);
    }
    // The old memory is given back by the rules of the old kind.
    if (kind == TextKind::Linux) {
        ResizeTextMemory(old, oldSize, 0);
    } else if (EditPool* pool = EditorPool(); pool != nullptr && old != nullptr) {
        // The pool knows the block by its owner, the field itself, not by the address it holds.
        std::uint8_t* const kept = buffer;
        pool->ReleaseBlock(buffer);
        buffer = kept;
    }
    bufSize = newSize;
    gapLen = bufSize - bufLen;
    return true;
}

bool GapBuffer::SetBufSize(unsigned n) {
    // Never cut off text or the undo record.
    if (n < bufLen + delCount) return false;
    unsigned newSize = 0;
    if (kind == TextKind::Dos) {
        if (n > MaxBufLength) return false;
        newSize = n <= 61440 ? (n + 4095) / 4096 * 4096 : MaxBufLength;
    } else {
        if (n > MaxLinuxLength) return false;
        // Grown with room to spare, given back only once much of it lies unused.
        if (n <= bufSize && LinuxRoomFor(LinuxRoomFor(n)) >= bufSize) return true;
        newSize = LinuxRoomFor(n);
    }
    if (newSize == bufSize) return true;
    return ResizeBuffer(newSize);
}

bool GapBuffer::ResizeBuffer(unsigned newSize) {
    EditPool* pool = EditorPool();
    const bool own = kind == TextKind::Linux;
    if (own ? buffer == nullptr && bufSize != 0 : buffer == nullptr || pool == nullptr) return false;
    if (newSize > bufSize) {
        if (own) {
            std::uint8_t* grown = ResizeTextMemory(buffer, bufSize, newSize);
            if (grown == nullptr) return false;
            buffer = grown;
        } else if (!pool->ResizeBlock(buffer, newSize)) {
            return false;
        }
    }
    // The text behind the gap and the undo text before it stay at the end of the buffer.
    const unsigned tail = bufLen - gapPtr + delCount;
    std::memmove(buffer + newSize - tail, buffer + bufSize - tail, tail);
    if (newSize < bufSize) {
        if (own)
            buffer = ResizeTextMemory(buffer, bufSize, newSize);
        else
            pool->ResizeBlock(buffer, newSize);
    }
    bufSize = newSize;
    gapLen = newSize - bufLen;
    lineIndex_.Rebuild(buffer, bufSize, gapPtr, gapPtr + gapLen, BreakByte());
    return true;
}

void GapBuffer::SetBufLen(unsigned length) {
    ResetText(length, false);
}

void GapBuffer::SetBufLenAtStart(unsigned length) {
    ResetText(length, true);
}

void GapBuffer::ResetText(unsigned length, bool atStart) {
    bufLen = std::min(length, bufSize);
    gapLen = bufSize - bufLen;
    gapPtr = atStart ? bufLen : 0;
    selStart = 0;
    selEnd = 0;
    curPtr = 0;
    curPos = {};
    delta = {};
    lineIndex_.Rebuild(buffer, bufSize, gapPtr, gapPtr + gapLen, BreakByte());
    limit = {MaxLineLength, LineOf(bufLen) + 1};
    drawLine = 0;
    drawPtr = 0;
    delCount = 0;
    insCount = 0;
    history_.Clear();
    modified = false;
    Update(ufView);
}

void GapBuffer::InitBuffer() {
    buffer = nullptr;
    bufSize = 0;
    if (kind == TextKind::Linux) {
        buffer = ResizeTextMemory(nullptr, 0, LinuxRoomFor(0));
        if (buffer != nullptr) bufSize = LinuxRoomFor(0);
    } else if (EditPool* pool = EditorPool()) {
        pool->NewBlock(buffer);
    }
}

void GapBuffer::DoneBuffer() {
    if (kind == TextKind::Linux)
        ResizeTextMemory(buffer, bufSize, 0);
    else if (EditPool* pool = EditorPool(); pool != nullptr && buffer != nullptr)
        pool->ReleaseBlock(buffer);
    buffer = nullptr;
    bufSize = 0;
    bufLen = 0;
    gapLen = 0;
    selStart = selEnd = curPtr = gapPtr = 0;
    delCount = insCount = 0;
}

void GapBuffer::MoveGap(unsigned p) {
    if (p == gapPtr) return;
    // The bytes that pass the gap stop being text where they were and become text where they go.
    const std::size_t count = p > gapPtr ? p - gapPtr : gapPtr - p;
    const std::size_t from = p > gapPtr ? std::size_t{gapPtr} + gapLen : p;
    const std::size_t to = p > gapPtr ? gapPtr : std::size_t{p} + gapLen;
    lineIndex_.Add(buffer, from, from + count, BreakByte(), -1);
    std::memmove(buffer + to, buffer + from, count);
    lineIndex_.Add(buffer, to, to + count, BreakByte(), 1);
    gapPtr = p;
}

void GapBuffer::GapOutside(unsigned from, unsigned to) {
    if (gapPtr <= from || gapPtr >= to) return;
    MoveGap(gapPtr - from <= to - gapPtr ? from : to);
}

GapBuffer::Pieces GapBuffer::TextPieces() const {
    const auto* bytes = reinterpret_cast<const char*>(buffer);
    if (bytes == nullptr) return {};
    return {{bytes, gapPtr}, {bytes + gapPtr + gapLen, bufLen - gapPtr}};
}

int GapBuffer::BreaksInBuffer(std::size_t from, std::size_t to) const {
    const std::size_t gapEnd = std::size_t{gapPtr} + gapLen;
    const std::size_t beforeGap = std::min<std::size_t>(to, gapPtr);
    const std::size_t behindGap = std::max(from, gapEnd);
    int breaks = 0;
    if (from < beforeGap) breaks += CountBreaks(buffer + from, beforeGap - from, BreakByte());
    if (behindGap < to) breaks += CountBreaks(buffer + behindGap, to - behindGap, BreakByte());
    return breaks;
}

int GapBuffer::LineOf(unsigned p) const {
    p = std::min(p, bufLen);
    const std::size_t at = p <= gapPtr ? std::size_t{p} : std::size_t{p} + gapLen;
    const std::size_t block = at / LineIndex::BlockSize;
    return static_cast<int>(lineIndex_.BreaksBefore(block)) +
           BreaksInBuffer(block * LineIndex::BlockSize, at);
}

unsigned GapBuffer::LineOffset(int line) const {
    if (line <= 0) return 0;
    const LineIndex::Found block = lineIndex_.BlockOfBreak(static_cast<std::size_t>(line));
    if (block.block == lineIndex_.Blocks()) return bufLen;
    std::size_t wanted = static_cast<std::size_t>(line) - block.before;
    const std::size_t blockStart = block.block * LineIndex::BlockSize;
    const std::size_t blockEnd = std::min<std::size_t>(blockStart + LineIndex::BlockSize, bufSize);
    const std::size_t gapEnd = std::size_t{gapPtr} + gapLen;
    // The block's text lies before the gap, behind it, or both.
    const std::size_t pieces[2][2] = {{blockStart, std::min<std::size_t>(blockEnd, gapPtr)},
                                      {std::max(blockStart, gapEnd), blockEnd}};
    for (const auto& piece : pieces) {
        for (std::size_t at = piece[0]; at < piece[1];) {
            const void* lineBreak = std::memchr(buffer + at, BreakByte(), piece[1] - at);
            if (lineBreak == nullptr) break;
            at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(lineBreak) - buffer) + 1;
            if (--wanted == 0) return LineStart(static_cast<unsigned>(at <= gapPtr ? at : at - gapLen));
        }
    }
    return bufLen;
}

void GapBuffer::SetColumnLimit() {
    // A Linux line may be of any length: the view can scroll as far as the cursor has gone.
    if (kind == TextKind::Linux) limit.x = std::max(limit.x, curPos.x + 1);
}
