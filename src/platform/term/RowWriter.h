#pragma once
// The changed cells of one row, written with the fewest bytes: runs that a cell or two keep apart
// joined, the cells in between written again where that is shorter than a motion (a 3-byte motion
// against one or two cells), blanks erased to the line end or counted (ECH) where that is shorter
// than writing them, and a run in one colour sent as its glyphs alone.
#include <span>
#include <string>
#include <vector>

#include "platform/term/CursorMotion.h"
#include "platform/term/Pen.h"
#include "platform/term/ScreenBuffer.h"
#include "platform/term/TerminalCapabilities.h"

namespace term {

inline bool IsBlank(Cell cell) {
    return cell.ch == ' ' || cell.ch == 0;
}

/// Stands for a cell whose contents on the terminal are unknown: it differs from the wanted one.
inline Cell Unknown(Cell wanted) {
    return {wanted.ch == LastCellCode ? U' ' : LastCellCode, wanted.attr};
}

/// step written count times.
std::string Repeat(const std::string& step, int count);

class RowWriter {
public:
    RowWriter(const TerminalCapabilities& caps, const Pen& pen, const CursorMotion& motion);

    /// The shortest way from the terminal's place to (x, y).
    CursorMotion::Way Motion(Place from, int x, int y) const { return motion_.Plan(from.x, from.y, x, y); }
    /// Takes the cursor to (x, y) of row y, by writing the cells in between again where that is
    /// shorter than any motion (wanted and shown are row y's cells).
    void MoveInRow(TerminalState& state, const Cell* wanted, const Cell* shown, int x, int y,
                   std::string& out) const;
    /// Writes one cell where the cursor stands, in its colours.
    void Put(TerminalState& state, Cell cell, int width, int height, std::string& out) const;
    /// Appends the changed cells of row y, with erasing where it is shorter, and takes them into
    /// shown; false (and out unfinished) as soon as out holds more than limit bytes. runs: where
    /// the row differs from shown, when known; empty to look.
    bool Write(const ScreenBuffer& back, int y, Cell* shown, TerminalState& state, std::string& out,
               std::size_t limit, std::span<const CellRun> runs);

private:
    /// Appends the glyphs of the cells from..to, in whatever pen is set.
    void AppendGlyphs(const Cell* from, const Cell* to, std::string& out) const;

    const TerminalCapabilities& caps_;
    const Pen& pen_;
    const CursorMotion& motion_;
    ParamCapability ech_;
    std::vector<CellRun> rowRuns_;
    std::vector<CellRun> plainRuns_; ///< a row's runs as they are written
};

} // namespace term
