#pragma once
// Rows whose cells moved sideways, brought back with inserted and deleted characters (ICH, DCH)
// instead of being written again. Typing in the middle of a line shifts its tail one cell to the
// right: one ICH and the typed character, about 12 bytes less than the tail written again. A view
// that shifts one column (the cursor past a window's edge) deletes a column and inserts one down
// the rows it spans, one row after the other, so each row costs a delete, an insert, the new
// character and short steps down: about 8 bytes a row less than shifting each row on its own.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/term/RowWriter.h"

namespace term {

/// The changed part of a row: from its first changed cell to past its last, and its runs in the
/// frame's list.
struct RowChange {
    int y;
    int first;
    int end;
    std::size_t runFirst;
    std::size_t runEnd;
};

class LineShifts {
public:
    LineShifts(const TerminalCapabilities& caps, RowWriter& writer);

    /// Writes the change of row y (runs: where the row differs, in order) the shortest way found,
    /// with shifts or without, and takes it into shown.
    void EncodeRow(const ScreenBuffer& back, const RowChange& change, std::span<const CellRun> runs,
                   Cell* shown, TerminalState& state, std::string& out);
    /// Brings the rows that show their cells moved by one column (three or more of them) back with a
    /// delete in each, row after row, then an insert and the new cell in each; true when it did, and
    /// those rows of front then equal back.
    bool ShiftColumns(const ScreenBuffer& back, ScreenBuffer& front, std::span<const RowChange> rows,
                      TerminalState& state, std::string& out);

private:
    /// A change to a row that shifts its cells: characters inserted or deleted at a column.
    struct Shift {
        bool insert;
        int x;
        int count;
    };
    /// One or two shifts tried together.
    struct Trial {
        std::array<Shift, 2> shifts;
        int count;
    };

    std::string Sequence(bool insert, int count) const;
    int FindShifts(const Cell* wanted, const Cell* shown, int width, int first, int end);
    bool ApplyShift(const Shift& shift, const ScreenBuffer& back, int y, Cell* shown, TerminalState& state,
                    std::string& out) const;

    const TerminalCapabilities& caps_;
    RowWriter& writer_;
    ParamCapability ich_, dch_;
    std::vector<Trial> trials_;
    std::vector<Cell> scratch_, best_;
    std::string bestBytes_, trialBytes_; ///< a row's bytes, the shortest way and the one tried
    /// A row of a column shift: its change from first to last, and the cells beyond it, from low
    /// to high, that are one column off as well.
    struct ColumnRow {
        int y;
        int low;
        int first;
        int last;
        int high;
    };
    std::vector<ColumnRow> columns_;
};

} // namespace term
