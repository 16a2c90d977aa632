#include "editor/GapBuffer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "editor/EditPool.h"
#include "editor/EditorDialog.h"
#include "editor/WordChar.h"
#include "platform/text/Cp437.h"
#include "platform/text/Unicode.h"

namespace {

constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kTab = 0x09;

int NextTabColumn(int column) {
    return (column | 7) + 1;
}

// Bytes of the UTF-8 sequence a lead byte starts, 0 for a byte that starts none.
unsigned SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

} // namespace

// The character of a Linux text at p: its code point and bytes; a byte that does not start a valid
// sequence is a character of one byte without a code point.
GapBuffer::Unit GapBuffer::UnitAt(unsigned p) const {
    const std::uint8_t lead = BufChar(p);
    if (lead < 0x80) return {lead, 1};
    const unsigned length = SequenceLength(lead);
    if (length == 0 || p + length > bufLen) return {std::nullopt, 1};
    const text::Utf8Char ch = text::DecodeUtf8(Slice(p, p + length));
    if (!ch.code || ch.length != length) return {std::nullopt, 1};
    return {ch.code, length};
}

// A mark that joins the character before it (it takes no column of its own).
bool GapBuffer::JoinsAt(unsigned p) const {
    // Nothing below U+0300 joins: every such sequence starts with a byte below CCh.
    if (p >= bufLen || BufChar(p) < 0xCC) return false;
    const Unit unit = UnitAt(p);
    return unit.code && text::CharWidth(*unit.code) == 0;
}

// Columns of a character with the marks that join it, in a Linux text (not a tab): a mark without
// a character before it takes a column of its own.
int GapBuffer::ClusterWidth(const Unit& unit) {
    return unit.code ? std::max(text::CharWidth(*unit.code), 1) : 1;
}

GapBuffer::GapBuffer() {
    InitBuffer();
    if (buffer != nullptr) {
        isValid = true;
    } else {
        EditorDialog(edOutOfMemory, nullptr);
        bufSize = 0;
    }
    SetBufLen(0);
}

GapBuffer::~GapBuffer() {
    DoneBuffer();
}

std::uint8_t GapBuffer::BufChar(unsigned p) const {
    // Reading past the end gives 0, which lets NextChar look one byte beyond a final CR.
    if (p >= bufLen) return 0;
    return buffer[BufPtr(p)];
}

unsigned GapBuffer::BufPtr(unsigned p) const {
    return p < gapPtr ? p : p + gapLen;
}

unsigned GapBuffer::NextChar(unsigned p) const {
    if (p >= bufLen) return bufLen;
    const std::uint8_t b = BufChar(p);
    if (b == kCr && BufChar(p + 1) == kLf) return p + 2;
    if (kind == TextKind::Dos) return p + 1;
    p += UnitAt(p).length;
    // Marks join the character before them, never a line end.
    if (b == kLf || b == kCr) return p;
    while (JoinsAt(p))
        p += UnitAt(p).length;
    return p;
}

unsigned GapBuffer::PrevChar(unsigned p) const {
    if (kind == TextKind::Dos || p <= 1) {
        if (p <= 1) return 0;
        if (BufChar(p - 2) == kCr && BufChar(p - 1) == kLf) return p - 2;
        return p - 1;
    }
    p = std::min(p, bufLen);
    if (BufChar(p - 2) == kCr && BufChar(p - 1) == kLf) return p - 2;
    // Back to the start of the sequence that ends at p, then over the marks to the character they join.
    do {
        unsigned start = p - 1;
        for (unsigned back = 1; back <= 4 && back <= p; ++back) {
            if ((BufChar(p - back) & 0xC0) != 0x80) {
                if (UnitAt(p - back).length == back) start = p - back;
                break;
            }
        }
        p = start;
    } while (p > 0 && JoinsAt(p) && BufChar(p - 1) != kLf && BufChar(p - 1) != kCr);
    return p;
}

unsigned GapBuffer::LineStart(unsigned p) const {
    // Back to the last line end before p: first behind the gap (text offset t at buffer + gapLen + t),
    // then in front of it.
    const std::uint8_t lineBreak = BreakByte();
    unsigned i = std::min(p, bufLen);
    bool found = false;
    if (i > gapPtr) {
        const std::uint8_t* behind = buffer + gapLen;
        const void* cr = memrchr(behind + gapPtr, lineBreak, i - gapPtr);
        found = cr != nullptr;
        i = found ? static_cast<unsigned>(static_cast<const std::uint8_t*>(cr) - behind) + 1 : gapPtr;
    }
    if (!found && i > 0) {
        const void* cr = memrchr(buffer, lineBreak, i);
        i = cr != nullptr ? static_cast<unsigned>(static_cast<const std::uint8_t*>(cr) - buffer) + 1 : 0;
    }
    if (i == 0) return 0;
    // At the cursor the LF of a split CR LF pair starts the cursor's line.
    if (kind == TextKind::Dos && i != curPtr && i != bufLen && BufChar(i) == kLf) ++i;
    return i;
}

unsigned GapBuffer::LineEnd(unsigned p) const {
    const std::uint8_t lineBreak = BreakByte();
    unsigned end = bufLen;
    const unsigned from = p;
    if (p < gapPtr) {
        const void* cr = std::memchr(buffer + p, lineBreak, gapPtr - p);
        if (cr != nullptr) end = static_cast<unsigned>(static_cast<const std::uint8_t*>(cr) - buffer);
        p = gapPtr;
    }
    if (end == bufLen && p < bufLen) {
        const void* cr = std::memchr(buffer + p + gapLen, lineBreak, bufLen - p);
        if (cr != nullptr)
            end = static_cast<unsigned>(static_cast<const std::uint8_t*>(cr) - buffer) - gapLen;
    }
    // A Linux text's CR LF ends the line at its CR.
    if (kind == TextKind::Linux && end < bufLen && end > from && BufChar(end - 1) == kCr) --end;
    return end;
}

bool GapBuffer::AtLineEnd(unsigned p) const {
    const std::uint8_t b = BufChar(p);
    if (kind == TextKind::Dos) return b == kCr;
    return b == kLf || (b == kCr && BufChar(p + 1) == kLf);
}

unsigned GapBuffer::NextLine(unsigned p) const {
    return NextChar(LineEnd(p));
}

unsigned GapBuffer::PrevLine(unsigned p) const {
    return LineStart(PrevChar(LineStart(p)));
}

GapBuffer::Bytes4 GapBuffer::Slice(unsigned p, unsigned end) const {
    Bytes4 slice{};
    end = std::min({end, bufLen, p + 4});
    for (; p + slice.size < end; ++slice.size)
        slice.bytes[slice.size] = static_cast<char>(BufChar(p + slice.size));
    return slice;
}

bool GapBuffer::WordCharAt(unsigned p) const {
    if (p >= bufLen) return false;
    const std::uint8_t b = BufChar(p);
    if (kind == TextKind::Dos || b < 0x80) return IsWordChar(b);
    const Unit unit = UnitAt(p);
    return unit.code && text::IsLetterOrDigit(*unit.code);
}

unsigned GapBuffer::NextWord(unsigned p) const {
    while (p < bufLen && WordCharAt(p))
        p = NextChar(p);
    while (p < bufLen && !WordCharAt(p))
        p = NextChar(p);
    return p;
}

unsigned GapBuffer::PrevWord(unsigned p) const {
    p = std::min(p, bufLen);
    while (p > 0 && !WordCharAt(PrevChar(p)))
        p = PrevChar(p);
    while (p > 0 && WordCharAt(PrevChar(p)))
        p = PrevChar(p);
    return p;
}

int GapBuffer::CharPos(unsigned p, unsigned target) const {
    int column = 0;
    if (kind == TextKind::Dos) {
        for (; p < target; ++p)
            column = BufChar(p) == kTab ? NextTabColumn(column) : column + 1;
        return column;
    }
    while (p < target) {
        const std::uint8_t b = BufChar(p);
        if (b >= 0x20 && b < 0x80 && BufChar(p + 1) < 0xCC) {
            // A character of one byte that no mark joins (marks start at CCh).
            ++column;
            ++p;
            continue;
        }
        if (b == kTab)
            column = NextTabColumn(column);
        else
            column += b < 0x80 ? 1 : ClusterWidth(UnitAt(p));
        p = NextChar(p);
    }
    return column;
}

unsigned GapBuffer::CharPtr(unsigned p, int target) const {
    int column = 0;
    if (kind == TextKind::Dos) {
        while (column < target && p < bufLen && BufChar(p) != kCr) {
            column = BufChar(p) == kTab ? NextTabColumn(column) : column + 1;
            ++p;
        }
        if (column > target) --p;
        return p;
    }
    while (column < target && p < bufLen && !AtLineEnd(p)) {
        const unsigned next = NextChar(p);
        const int after = BufChar(p) == kTab ? NextTabColumn(column) : column + CharPos(p, next);
        // A target inside a tab or a wide character gives the place before it.
        if (after > target) break;
        column = after;
        p = next;
    }
    return p;
}

unsigned GapBuffer::LineMove(unsigned p, int count) const {
    if (count == 0) return p;
    unsigned line = LineStart(p);
    const int column = CharPos(line, p);
    unsigned before = line;
    for (; count < 0; ++count)
        before = std::exchange(line, PrevLine(line));
    for (; count > 0; --count)
        before = std::exchange(line, NextLine(line));
    // When the last step did not move, the start or end of the text was reached and the column is
    // dropped: going up from the first line gives 0.
    return before == line ? line : CharPtr(line, column);
}

void GapBuffer::SetSelect(unsigned newStart, unsigned newEnd, bool curStart) {
    newStart = std::min(newStart, bufLen);
    newEnd = std::min(newEnd, bufLen);
    if (newStart > newEnd) {
        std::swap(newStart, newEnd);
        curStart = !curStart;
    }
    const unsigned p = curStart ? newStart : newEnd;
    const bool unchanged = newStart == selStart && newEnd == selEnd;
    const bool bothEmpty = newStart == newEnd && selStart == selEnd;
    std::uint8_t flags = ufUpdate;
    if (!unchanged && !bothEmpty) {
        // Only cells between the old and the new selection change colour: when they all lie on
        // the cursor's new line before its line end, that line alone is drawn again.
        const bool oldEmpty = selStart == selEnd;
        const bool newEmpty = newStart == newEnd;
        const unsigned from = oldEmpty ? newStart : (newEmpty ? selStart : std::min(selStart, newStart));
        const unsigned to = oldEmpty ? newEnd : (newEmpty ? selEnd : std::max(selEnd, newEnd));
        flags = from >= LineStart(p) && to <= LineEnd(p) ? ufLine : ufView;
    }
    if (p != curPtr) {
        const int line = curPos.y;
        // The gap stays: a short move counts the line ends passed, a long one asks the index.
        if (std::max(p, curPtr) - std::min(p, curPtr) >= LineIndex::BlockSize)
            curPos.y = LineOf(p);
        else if (p > curPtr)
            curPos.y += BreaksInBuffer(BufPtr(curPtr), std::size_t{BufPtr(p - 1)} + 1);
        else
            curPos.y -= BreaksInBuffer(BufPtr(p), std::size_t{BufPtr(curPtr - 1)} + 1);
        curPtr = p;
        // A line still to be drawn is the cursor's: once the cursor leaves it, only the whole view will do.
        if (curPos.y != line && (updateFlags & ufLine)) flags = ufView;
        drawLine = curPos.y;
        drawPtr = LineStart(p);
        curPos.x = CharPos(drawPtr, p);
        SetColumnLimit();
        // Moving the cursor ends the undo record, and the run of the history.
        delCount = 0;
        insCount = 0;
        history_.EndRun();
        SetBufSize(bufLen);
    }
    selStart = newStart;
    selEnd = newEnd;
    Update(flags);
}

void GapBuffer::SetCurPtr(unsigned p, std::uint8_t selectMode) {
    unsigned anchor = p;
    // The anchor is the selection's end away from the cursor, so extending back across it turns
    // the selection round.
    if ((selectMode & smExtend) != 0) anchor = curPtr == selStart ? selEnd : selStart;
    if (p < anchor) {
        if ((selectMode & smDouble) != 0) {
            p = PrevLine(NextLine(p));
            anchor = NextLine(PrevLine(anchor));
        }
        SetSelect(p, anchor, true);
    } else {
        if ((selectMode & smDouble) != 0) {
            p = NextLine(p);
            anchor = PrevLine(NextLine(anchor));
        }
        SetSelect(anchor, p, false);
    }
}

bool GapBuffer::HasSelection() const {
    return selStart != selEnd;
}

bool GapBuffer::InsertBuffer(const std::uint8_t* source, unsigned offset, unsigned length, bool allowUndo,
                             bool selectText) {
    // The fields are public; a selection the cursor is not at would tear the text apart.
    if (selEnd > bufLen || selStart > selEnd || (curPtr != selStart && curPtr != selEnd))
        SetSelect(selStart, selEnd, curPtr <= selStart);
    selecting = false;
    const unsigned selLen = selEnd - selStart;
    if (selLen == 0 && length == 0) return true;

    // Growing this block moves the blocks above it and the text behind the gap: take pool bytes along.
    std::vector<std::uint8_t> copy;
    const EditPool* pool = EditorPool();
    const std::less<const std::uint8_t*> before;
    const bool inOwnMemory =
        buffer != nullptr && !before(source + offset, buffer) && before(source + offset, buffer + bufSize);
    if (length != 0 && (inOwnMemory || (pool != nullptr && pool->Contains(source + offset)))) {
        copy.assign(source + offset, source + offset + length);
        source = copy.data();
        offset = 0;
    }

    unsigned delLen = 0;
    if (allowUndo) {
        if (curPtr == selStart)
            delLen = selLen;
        else if (selLen > insCount)
            delLen = selLen - insCount;
    }
    const unsigned long long newSize =
        static_cast<unsigned long long>(bufLen) + delCount - selLen + delLen + length;
    if (newSize > bufLen + delCount) {
        if (newSize > MaxLinuxLength || !SetBufSize(static_cast<unsigned>(newSize))) {
            EditorDialog(edOutOfMemory, nullptr);
            return false;
        }
    }
    // The change happens at the cursor; the gap goes there first (no undo record lies in it now).
    MoveGap(curPtr);

    const std::size_t selFrom = curPtr == selStart ? std::size_t{curPtr} + gapLen : selStart;
    const int selLines = lineIndex_.Add(buffer, selFrom, selFrom + selLen, BreakByte(), -1);
    if (allowUndo && keepHistory)
        history_.Record(selStart, {reinterpret_cast<const char*>(buffer + selFrom), selLen},
                        {reinterpret_cast<const char*>(source + offset), length}, curPtr, selStart + length);
    if (curPtr != selStart) {
        if (allowUndo) {
            // The part of the selection that was not typed in this run goes in front of the undo text.
            std::memmove(buffer + curPtr + gapLen - delCount - delLen, buffer + selStart, delLen);
            insCount -= selLen - delLen;
        }
        curPtr = selStart;
        curPos.y -= selLines;
    }
    if (delta.y > curPos.y) delta.y = std::max(curPos.y, delta.y - selLines);

    if (length != 0) std::memcpy(buffer + curPtr, source + offset, length);
    const int lines = lineIndex_.Add(buffer, curPtr, std::size_t{curPtr} + length, BreakByte(), 1);
    curPtr += length;
    gapPtr = curPtr;
    // Text and gap lengths first, so that LineStart and CharPos below read the new text.
    bufLen = bufLen + length - selLen;
    gapLen = bufSize - bufLen;
    curPos.y += lines;
    drawLine = curPos.y;
    drawPtr = LineStart(curPtr);
    curPos.x = CharPos(drawPtr, curPtr);
    SetColumnLimit();
    if (!selectText) selStart = curPtr;
    selEnd = curPtr;
    if (allowUndo) {
        delCount += delLen;
        insCount += length;
    }
    limit.y += lines - selLines;
    delta.y = std::max(0, std::min(delta.y, limit.y - ViewHeight()));
    if (!IsClipboard()) modified = true;
    SetBufSize(bufLen + delCount);
    Update(selLines == 0 && lines == 0 ? ufLine : ufView);
    return true;
}

bool GapBuffer::InsertText(const std::uint8_t* text, unsigned length, bool selectText) {
    return InsertBuffer(text, 0, length, canUndo, selectText);
}

void GapBuffer::DeleteSelect() {
    InsertText(nullptr, 0, false);
}

// Without a selection to delete, the cursor must lie within startPtr to endPtr: then neither
// SetSelect moves it, which would clear the record. Deleting 1..5 of abcdef at cursor 3 takes de
// first, then puts bc in front of it, so Undo brings back bcde.
void GapBuffer::DeleteRange(unsigned startPtr, unsigned endPtr, bool delSelect) {
    if (HasSelection() && delSelect) {
        DeleteSelect();
        return;
    }
    // In two parts on either side of the cursor, so that both join the undo record.
    SetSelect(curPtr, endPtr, true);
    DeleteSelect();
    SetSelect(startPtr, curPtr, false);
    DeleteSelect();
}

void GapBuffer::NewLine() {
    const unsigned p = LineStart(curPtr);
    unsigned i = p;
    while (i < curPtr && (BufChar(i) == ' ' || BufChar(i) == kTab))
        ++i;
    // Taken now: the line break may replace a selection that holds the indent.
    std::vector<std::uint8_t> indent;
    for (unsigned j = p; j < i; ++j)
        indent.push_back(BufChar(j));
    const std::string_view lineEnd = LineBreak();
    if (InsertText(reinterpret_cast<const std::uint8_t*>(lineEnd.data()),
                   static_cast<unsigned>(lineEnd.size()), false) &&
        autoIndent)
        InsertText(indent.data(), static_cast<unsigned>(indent.size()), false);
}

void GapBuffer::Undo() {
    if (delCount != 0 || insCount != 0) {
        selStart = curPtr - insCount;
        selEnd = curPtr;
        const unsigned length = delCount;
        delCount = 0;
        insCount = 0;
        InsertBuffer(buffer, curPtr + gapLen - length, length, false, true);
        history_.OpenRunsUndone();
        return;
    }
    history_.EndRun();
    if (!history_.CanUndo()) return;
    UndoStep step = history_.TakeUndo();
    Lock();
    bool done = true;
    for (auto run = step.runs.rbegin(); done && run != step.runs.rend(); ++run)
        done = ReplaceText(run->at, run->at + static_cast<unsigned>(run->inserted.size()), run->removed);
    if (done) {
        SetSelect(step.runs.front().cursorBefore, step.runs.front().cursorBefore, false);
        history_.Undone(std::move(step));
    } else {
        // Part of the step is back and part is not: the history no longer fits the text.
        history_.Clear();
    }
    TrackCursor(!CursorVisible());
    Unlock();
}

void GapBuffer::Redo() {
    if (!history_.CanRedo()) return;
    history_.EndRun();
    UndoStep step = history_.TakeRedo();
    Lock();
    bool done = true;
    for (auto run = step.runs.begin(); done && run != step.runs.end(); ++run)
        done = ReplaceText(run->at, run->at + static_cast<unsigned>(run->removed.size()), run->inserted);
    if (done) {
        SetSelect(step.runs.back().cursorAfter, step.runs.back().cursorAfter, false);
        history_.Redone(std::move(step));
    } else {
        history_.Clear();
    }
    TrackCursor(!CursorVisible());
    Unlock();
}

// One change of Undo or Redo: itself not recorded.
bool GapBuffer::ReplaceText(unsigned from, unsigned to, const std::string& bytes) {
    SetSelect(from, to, false);
    return InsertBuffer(reinterpret_cast<const std::uint8_t*>(bytes.data()), 0,
                        static_cast<unsigned>(bytes.size()), false, false);
}

bool GapBuffer::CanUndo() const {
    return delCount != 0 || insCount != 0 || history_.CanUndo();
}

bool GapBuffer::CanRedo() const {
    return history_.CanRedo();
}

void GapBuffer::NewUndoStep() {
    history_.NewStep();
}

void GapBuffer::BeginUndoGroup() {
    history_.BeginGroup(curPtr);
}

void GapBuffer::EndUndoGroup() {
    history_.EndGroup();
}

bool GapBuffer::TakeUndoDroppedNote() {
    return history_.TakeDroppedNote();
}

void GapBuffer::StartSelect() {
    HideSelect();
    // Set last, because HideSelect clears it.
    selecting = true;
}

void GapBuffer::HideSelect() {
    selecting = false;
    SetSelect(curPtr, curPtr, false);
}

void GapBuffer::Lock() {
    ++lockCount;
}

void GapBuffer::Unlock() {
    // Locks nest; the outermost Unlock draws once for all flags gathered meanwhile.
    if (lockCount > 0) --lockCount;
    if (lockCount == 0) DoUpdate();
}

void GapBuffer::Update(std::uint8_t flags) {
    updateFlags |= flags;
    if (lockCount == 0) DoUpdate();
}

void GapBuffer::DoUpdate() {
    updateFlags = 0;
}

void GapBuffer::ScrollTo(int x, int y) {
    // The outer max wins when the text is smaller than the view: 10 lines in 25 rows give -15, so
    // 0.
    x = std::max(0, std::min(x, limit.x - ViewWidth()));
    y = std::max(0, std::min(y, limit.y - ViewHeight()));
    if (x != delta.x || y != delta.y) {
        delta = {x, y};
        Update(ufView);
    }
}

void GapBuffer::TrackCursor(bool centre) {
    if (centre) {
        ScrollTo(curPos.x - ViewWidth() + 1, curPos.y - ViewHeight() / 2);
    } else {
        ScrollTo(std::max(curPos.x - ViewWidth() + 1, std::min(delta.x, curPos.x)),
                 std::max(curPos.y - ViewHeight() + 1, std::min(delta.y, curPos.y)));
    }
}

// Looks at rows only; a cursor off to the side still counts as visible.
bool GapBuffer::CursorVisible() const {
    return curPos.y >= delta.y && curPos.y < delta.y + ViewHeight();
}

bool GapBuffer::IsClipboard() const {
    return false;
}
