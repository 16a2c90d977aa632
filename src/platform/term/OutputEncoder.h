#pragma once
// The bytes that bring a terminal from what it shows to what the program drew, composed from the
// terminal's own capabilities: the changed cells with the shortest cursor motion, colours only when
// they change, erasing for blank line ends, inserted and deleted characters when a line's tail
// shifts, and scrolled lines when a block of lines moves.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/term/CursorMotion.h"
#include "platform/term/ScreenBuffer.h"
#include "platform/term/Terminal.h"
#include "platform/term/TerminalCapabilities.h"

namespace term {

class OutputEncoder {
public:
    /// colorCount: 16 or 8 colours, or 0 for the monochrome reading of the attributes.
    OutputEncoder(const TerminalCapabilities& caps, int colorCount);

    /// Appends to out what changes the terminal from front to back and shows the cursor as given;
    /// front then equals back, and back is marked shown. Appends nothing when front equals back and
    /// the cursor did not change. Rows of back not written since it was last marked shown are taken
    /// to equal front, unless the terminal was forgotten.
    void Frame(ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor, std::string& out);
    /// What the terminal shows, where its cursor is and how it draws are unknown (at the start, after
    /// a resize or a child program): the next frame repaints everything and sets every attribute.
    void Forget() { forget_ = true; }

private:
    /// How the terminal draws a cell: colours (-1 for the terminal's default) and attributes.
    struct Style {
        int fg = -1;
        int bg = -1;
        bool bold = false;
        bool reverse = false;
        bool underline = false;
        bool operator==(const Style&) const = default;
    };
    /// The cursor: row -1 when unknown; column -1 when it stands past the last column.
    struct Place {
        int x = -1;
        int y = -1;
        bool operator==(const Place&) const = default;
    };
    /// What the terminal is known to do next: where it writes and with which style.
    struct State {
        Place at;
        Style pen;
        bool penKnown = false;
    };
    enum class Visibility { Unknown, Hidden, Normal, VeryVisible };
    /// The changed part of a row: from its first changed cell to past its last, and its runs in
    /// the frame's list.
    struct RowSpan {
        int y;
        int first;
        int end;
        std::size_t runFirst;
        std::size_t runEnd;
    };
    /// A change to a row that shifts its cells: characters inserted or deleted at a column.
    struct Shift {
        bool insert;
        int x;
        int count;
    };

    void Compose(const ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor, std::string& out);
    Style StyleOf(std::uint8_t attr) const;
    bool ErasesAs(const Style& style) const;
    void SetPen(State& state, const Style& style, std::string& out) const;
    CursorMotion::Way Motion(Place from, int x, int y) const { return motion_.Plan(from.x, from.y, x, y); }
    void MoveInRow(State& state, const Cell* wanted, const Cell* shown, int x, int y, std::string& out) const;
    void Put(State& state, Cell cell, int width, int height, std::string& out) const;
    /// Appends the glyphs of the cells from..to, in whatever pen is set.
    void AppendGlyphs(const Cell* from, const Cell* to, std::string& out) const;
    /// Appends the changed cells of row y one by one, with erasing where it is shorter; false (and
    /// out unfinished) as soon as out holds more than limit bytes. runs: where the row differs from
    /// shown, when known; empty to look.
    bool PlainRow(const ScreenBuffer& back, int y, Cell* shown, State& state, std::string& out,
                  std::size_t limit, std::span<const CellRun> runs);
    void EncodeRow(const ScreenBuffer& back, ScreenBuffer& front, const RowSpan& span, std::string& out);
    int FindShifts(const Cell* wanted, const Cell* shown, int width, int first, int end);
    bool ApplyShift(const Shift& shift, const ScreenBuffer& back, int y, Cell* shown, State& state,
                    std::string& out) const;
    bool Scroll(const ScreenBuffer& back, ScreenBuffer& front, std::string& out);
    std::string ScrollSequence(int top, int bottom, int count, bool up, int height) const;
    void PlaceCursor(const CursorState& cursor, int width, int height, std::string& out);
    void OtherRowsFirst(const ScreenBuffer& back, ScreenBuffer& front, RowSpan cursorSpan,
                        const CursorState& cursor, std::string& out);
    bool CursorFirstIsShorter(const ScreenBuffer& back, RowSpan cursorSpan, const CursorState& cursor) const;
    void CursorFirst(const ScreenBuffer& back, ScreenBuffer& front, RowSpan cursorSpan,
                     const CursorState& cursor, std::string& out);

    TerminalCapabilities caps_;
    CursorMotion motion_;
    ParamCapability ech_, cup_, csr_, ich_, dch_, il_, dl_, indn_, rin_, setShape_;
    int colorCount_;
    /// The terminal saves the cursor with its colours and gives both back (DECSC, DECRC).
    bool saveRestore_;
    std::array<Style, 256> styles_;
    /// Colours and attributes as parameters of one merged SGR, when the terminal takes them so.
    bool mergedSgr_ = false;
    std::array<std::string, 16> fgParams_, bgParams_, fgStrings_, bgStrings_;
    std::string boldParam_, reverseParam_, underlineParam_;

    State state_;
    Visibility visibility_ = Visibility::Unknown;
    CursorShape shapeSent_ = CursorShape::Hidden; ///< the DECSCUSR shape last set, Hidden for none
    CursorState shown_;
    bool forget_ = true;
    std::vector<CellRun> runs_;
    std::vector<CellRun> rowRuns_;
    std::vector<CellRun> plainRuns_; ///< a row's runs as a plain row writes them
    std::vector<RowSpan> spans_;     ///< the changed rows of a frame, the cursor's own row apart
    std::vector<int> changedInRow_;  ///< changed cells per row, for the scroll
    std::vector<std::size_t> backHashes_, frontHashes_;
    std::vector<Cell> scratch_, best_;
    std::vector<std::uint32_t> wantedKeys_, shownKeys_;
    std::string bestBytes_, trialBytes_; ///< a row's bytes, the shortest way and the one tried
    /// One or two shifts tried together.
    struct Trial {
        std::array<Shift, 2> shifts;
        int count;
    };
    std::vector<Trial> trials_;
};

} // namespace term
