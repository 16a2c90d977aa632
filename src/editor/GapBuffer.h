#pragma once
// The text of one editor without its view: gap buffer, cursor, selection, undo and redo.
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/LineIndex.h"
#include "editor/UndoHistory.h"
#include "platform/ui/core/Geometry.h"

// Pending screen work (GapBuffer::updateFlags).
constexpr std::uint8_t ufUpdate = 0x01; ///< place the cursor, refresh indicator and scroll bars
constexpr std::uint8_t ufLine = 0x02;   ///< redraw the cursor's line
constexpr std::uint8_t ufView = 0x04;   ///< redraw the whole view

// Modes of GapBuffer::SetCurPtr.
constexpr std::uint8_t smExtend = 0x01; ///< keep the selection's far end as the anchor
constexpr std::uint8_t smDouble = 0x02; ///< widen the selection to whole lines

/// Largest DOS text (and pool block) an editor holds.
constexpr unsigned MaxBufLength = 65520;
/// Largest Linux text: what text offsets can count, with room for the gap.
constexpr unsigned MaxLinuxLength = 0xFFF00000u;
/// Columns a DOS text can scroll through (limit.x); a Linux text scrolls as far as its cursor goes.
constexpr int MaxLineLength = 1024;

/// How the bytes of a text make characters and lines.
enum class TextKind : std::uint8_t {
    /// CP437 bytes, one character each; lines end at CR, and an LF right after it belongs to the line
    /// end; Enter inserts CR LF.
    Dos,
    /// UTF-8: a character is its sequence with the combining marks that follow it, a byte that is not
    /// UTF-8 a character of its own; lines end at LF, and a CR right before it belongs to the line end.
    Linux,
};

/// Everything of an editor that does not draw. Text offsets are 0 ... bufLen; text offset p is stored
/// at buffer offset p before the gap and at p + gapLen from the gap on. The gap stays where the text
/// was last changed and moves to the cursor only for the next change, so moving through a text of any
/// size copies nothing. A DOS text's buffer is a block of the editor pool (EditorPool()), taken at
/// construction and given back at destruction; the pool keeps `buffer` current when it moves the
/// block. A Linux text's buffer is memory of its own (TextMemory.h) that grows with it. Not
/// copyable: the pool holds a reference to `buffer`.
class GapBuffer {
public:
    /// Takes an empty block from the pool (asks edOutOfMemory and stays invalid without one).
    GapBuffer();
    /// Gives the block back to the pool.
    virtual ~GapBuffer();
    GapBuffer(const GapBuffer&) = delete;
    GapBuffer& operator=(const GapBuffer&) = delete;

    // Position operations: text offsets in and out, the text is not changed.

    /// The byte at text offset p; 0 at or past the text length.
    std::uint8_t BufChar(unsigned p) const;
    /// The buffer offset where text offset p is stored.
    unsigned BufPtr(unsigned p) const;
    /// One character on; a CR LF pair counts as one character.
    unsigned NextChar(unsigned p) const;
    /// One character back; a CR LF pair counts as one character.
    unsigned PrevChar(unsigned p) const;
    /// Start of the line that holds p (after its line end).
    unsigned LineStart(unsigned p) const;
    /// Offset of the line end at or after p (its CR, or a Linux text's LF without one), or the text length.
    unsigned LineEnd(unsigned p) const;
    /// Start of the line after p's line (the text length on the last line).
    unsigned NextLine(unsigned p) const;
    /// Start of the line before p's line (0 on the first line).
    unsigned PrevLine(unsigned p) const;
    /// Past the word at p and the separators after it.
    unsigned NextWord(unsigned p) const;
    /// Back over separators, then over the word before them.
    unsigned PrevWord(unsigned p) const;
    /// Display column of target counted from p (tabs to the next multiple of 8, wide characters two
    /// columns, combining marks none).
    int CharPos(unsigned p, unsigned target) const;
    /// Offset from p whose display column is target, stopping at the line end or the text end; never
    /// inside a tab or a wide character.
    unsigned CharPtr(unsigned p, int target) const;
    /// Up to four bytes of the text (one character's), gathered across the gap.
    struct Bytes4 {
        char bytes[4];
        unsigned size;
        operator std::string_view() const { return {bytes, size}; }
    };
    /// The bytes from p up to end, at most four.
    Bytes4 Slice(unsigned p, unsigned end) const;
    /// True when a word character starts at p: digits, letters and underscore (CP437 letters in a
    /// DOS text, any script's in a Linux text).
    bool WordCharAt(unsigned p) const;
    /// The bytes Enter inserts: CR LF, or LF alone in a Linux text whose lines end so.
    std::string_view LineBreak() const { return lfLines ? std::string_view("\n") : std::string_view("\r\n"); }
    /// Sets how the bytes make characters and lines; lfLines: Enter inserts LF alone (Linux texts only).
    /// The text moves between the pool and memory of its own when the kind changes; false (kind and
    /// text as they were) when there is no room for it.
    bool SetKind(TextKind newKind, bool newLfLines);
    /// Line (from 0) of offset p.
    int LineOf(unsigned p) const;
    /// Start of line (from 0); the text length past the last line.
    unsigned LineOffset(int line) const;
    /// The text in its two pieces, before and behind the gap.
    struct Pieces {
        std::string_view before;
        std::string_view after;
    };
    Pieces TextPieces() const;
    /// Moves the gap out of from ... to, so that those bytes lie in one piece at BufPtr(from).
    void GapOutside(unsigned from, unsigned to);
    /// Offset count lines down (up when negative) in the same display column as p.
    unsigned LineMove(unsigned p, int count) const;

    // Editing operations.

    /// Selects newStart ... newEnd and puts the cursor (and the gap) at one end of it.
    void SetSelect(unsigned newStart, unsigned newEnd, bool curStart);
    /// Moves the cursor to p; smExtend keeps the selection's far end, smDouble selects whole lines.
    void SetCurPtr(unsigned p, std::uint8_t selectMode);
    /// True when something is selected.
    bool HasSelection() const;
    /// Replaces the selection by the length bytes at source + offset, recording the change for Undo when
    /// allowUndo, leaving them selected when selectText; false after asking edOutOfMemory, with nothing
    /// changed. Bytes inside the pool (this or another editor's block) are copied before blocks move.
    bool InsertBuffer(const std::uint8_t* source, unsigned offset, unsigned length, bool allowUndo,
                      bool selectText);
    /// InsertBuffer of length bytes of text, with undo when canUndo.
    bool InsertText(const std::uint8_t* text, unsigned length, bool selectText);
    /// Removes the selection.
    void DeleteSelect();
    /// Removes startPtr ... endPtr around the cursor, or the selection if there is one and delSelect.
    void DeleteRange(unsigned startPtr, unsigned endPtr, bool delSelect);
    /// Inserts the line break, then with auto indent the leading blanks and tabs of the old line.
    void NewLine();
    /// Takes back the changes made since the cursor was last moved, the deleted text coming back
    /// selected; with nothing such, the step before, the cursor where it was then.
    void Undo();
    /// Does the last step taken back again, the cursor where it was after it.
    void Redo();
    /// True when Undo has something to take back.
    bool CanUndo() const;
    /// True when Redo has something to do again.
    bool CanRedo() const;
    /// The next change is a step of its own (a paste, a block command).
    void NewUndoStep();
    /// The changes until EndUndoGroup make one step (a replace-all).
    void BeginUndoGroup();
    void EndUndoGroup();
    /// True once per text, after old undo steps were first dropped for room.
    bool TakeUndoDroppedNote();
    /// Drops the selection and starts block marking.
    void StartSelect();
    /// Drops the selection and ends block marking.
    void HideSelect();
    /// Holds back screen work until the matching Unlock.
    void Lock();
    /// Ends one Lock; at lock count 0 the pending screen work is done.
    void Unlock();
    /// Adds screen work (uf...) and does it at once unless locked.
    void Update(std::uint8_t flags);
    /// Resizes the buffer to hold n bytes: a DOS text's block in 4,096-byte steps (65,520 at most), a
    /// Linux text's memory with room to grow; false if there is no memory for it or n would not hold
    /// the text and the undo record.
    bool SetBufSize(unsigned n);
    /// Makes the last length bytes of the buffer the whole text, cursor at 0, undo record empty, unmodified.
    void SetBufLen(unsigned length);
    /// The same for the first length bytes of the buffer (the gap behind them).
    void SetBufLenAtStart(unsigned length);
    /// Takes an empty block from the pool; buffer stays null when there is none.
    void InitBuffer();
    /// Gives the block back to the pool.
    void DoneBuffer();

    // Scrolling arithmetic for the view (it needs only ViewWidth and ViewHeight).

    /// Sets the scroll offset, clamped to the text and the columns; a change asks for a whole redraw.
    void ScrollTo(int x, int y);
    /// Scrolls the cursor into view, to the middle line when centre is true.
    virtual void TrackCursor(bool centre);
    /// True when the cursor's line is one of the visible lines.
    virtual bool CursorVisible() const;

    /// True for the editor that serves as the clipboard (its changes never set modified).
    virtual bool IsClipboard() const;

    std::uint8_t* buffer = nullptr; ///< the pool block; null without one
    unsigned bufSize = 0;           ///< bytes in the block
    unsigned bufLen = 0;            ///< bytes of text
    unsigned gapLen = 0;            ///< bufSize - bufLen
    unsigned selStart = 0;          ///< selection start (text offset)
    unsigned selEnd = 0;            ///< selection end; equal to selStart when nothing is selected
    unsigned curPtr = 0;            ///< the cursor: selStart or selEnd
    unsigned gapPtr = 0;            ///< where the gap sits; at the cursor whenever undo has a record
    TPoint curPos;                  ///< display column (x) and line (y) of the cursor, from 0
    TPoint delta;                   ///< first visible column (x) and line (y)
    TPoint limit{MaxLineLength, 1}; ///< columns (1024, or a Linux text's widest cursor column) and lines
    int drawLine = 0;               ///< a remembered line ...
    unsigned drawPtr = 0;           ///< ... and the offset where it starts
    unsigned delCount = 0;          ///< undo: deleted bytes kept at the far end of the gap
    unsigned insCount = 0;          ///< undo: bytes inserted just before the cursor
    bool isValid = false;           ///< the block exists (and, for a file editor, the file was loaded)
    bool canUndo = true;            ///< changes are recorded for Undo (off in the clipboard)
    bool keepHistory = UndoHistoryWanted(); ///< Undo goes back step by step; off: the one-step record alone
    bool modified = false;                  ///< the text differs from the file
    bool selecting = false;                 ///< block-marking mode: cursor moves extend the selection
    bool overwrite = false;                 ///< typing replaces the character at the cursor
    bool autoIndent = false;                ///< NewLine copies the old line's leading blanks and tabs
    std::uint8_t lockCount = 0;             ///< nesting of Lock
    std::uint8_t updateFlags = 0;           ///< pending screen work (uf...)
    std::uint8_t keyState = 0;              ///< key map for the next key (0: the first map)
    TextKind kind = TextKind::Dos;          ///< how the bytes make characters and lines
    bool lfLines = false;                   ///< Enter inserts LF alone (a Linux text with LF line ends)

protected:
    /// The byte that ends a line: CR in a DOS text, LF in a Linux text.
    std::uint8_t BreakByte() const { return kind == TextKind::Linux ? 0x0A : 0x0D; }
    /// True when the line ends at p.
    bool AtLineEnd(unsigned p) const;
    /// Line breaks among the text bytes of buffer offsets from ... to (the gap left out).
    int BreaksInBuffer(std::size_t from, std::size_t to) const;
    /// A character of a Linux text: its code point (none for a byte that is not UTF-8) and bytes.
    struct Unit {
        std::optional<char32_t> code;
        unsigned length;
    };
    Unit UnitAt(unsigned p) const;
    bool JoinsAt(unsigned p) const;
    static int ClusterWidth(const Unit& unit);
    /// Does the pending screen work; this one only clears updateFlags. Called at lock count 0.
    virtual void DoUpdate();
    /// Columns of the view that shows the text.
    virtual int ViewWidth() const = 0;
    /// Lines of the view that shows the text.
    virtual int ViewHeight() const = 0;

private:
    void MoveGap(unsigned p);
    bool MoveText(TextKind newKind);
    void ResetText(unsigned length, bool atStart);
    bool ResizeBuffer(unsigned newSize);
    void SetColumnLimit();
    bool ReplaceText(unsigned from, unsigned to, const std::string& bytes);
    LineIndex lineIndex_;
    UndoHistory history_; ///< the steps before the one-step record
};
