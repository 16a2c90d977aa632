#pragma once
// The bytes that bring a terminal from what it shows to what the program drew, composed from the
// terminal's own capabilities by the units beside it: scrolled lines (ScrollFinder), shifted
// characters and columns (LineShifts), the changed cells of each row (RowWriter) in colours set
// only on change (Pen), and the shortest cursor motion (CursorMotion). Here the order of the rows:
// when only a row or two change besides the cursor's own (the line number and the scroll bar of a
// typed key), the cursor's row goes first and the others between saving and restoring the cursor,
// which saves about 4 bytes a key over the way back to the cursor.
#include <optional>
#include <string>
#include <vector>

#include "platform/term/CursorMotion.h"
#include "platform/term/LineShifts.h"
#include "platform/term/Pen.h"
#include "platform/term/RowWriter.h"
#include "platform/term/ScreenBuffer.h"
#include "platform/term/ScrollFinder.h"
#include "platform/term/Terminal.h"
#include "platform/term/TerminalCapabilities.h"

namespace term {

class OutputEncoder {
public:
    /// colorCount: 16 or 8 colours, or 0 for the monochrome reading of the attributes.
    OutputEncoder(const TerminalCapabilities& caps, int colorCount);
    OutputEncoder(const OutputEncoder&) = delete; // its units refer to its capabilities
    OutputEncoder& operator=(const OutputEncoder&) = delete;

    /// Appends to out what changes the terminal from front to back and shows the cursor as given;
    /// front then equals back, and back is marked shown. Appends nothing when front equals back and
    /// the cursor did not change. Rows of back not written since it was last marked shown are taken
    /// to equal front, unless the terminal was forgotten.
    void Frame(ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor, std::string& out);
    /// What the terminal shows, where its cursor is and how it draws are unknown (at the start, after
    /// a resize or a child program): the next frame repaints everything and sets every attribute.
    void Forget() { forget_ = true; }

private:
    enum class Visibility { Unknown, Hidden, Normal, VeryVisible };

    void Compose(const ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor, std::string& out);
    /// The changed rows of runs_, the cursor's own row apart.
    std::optional<RowChange> SplitRows(int cursorRow);
    void EncodeRow(const ScreenBuffer& back, ScreenBuffer& front, const RowChange& change, std::string& out);
    void PlaceCursor(const CursorState& cursor, int width, int height, std::string& out);
    void OtherRowsFirst(const ScreenBuffer& back, ScreenBuffer& front,
                        const std::optional<RowChange>& cursorRow, const CursorState& cursor,
                        std::string& out);
    bool CursorFirstIsShorter(const ScreenBuffer& back, const std::optional<RowChange>& cursorRow,
                              const CursorState& cursor) const;
    void CursorFirst(const ScreenBuffer& back, ScreenBuffer& front, const std::optional<RowChange>& cursorRow,
                     const CursorState& cursor, std::string& out);

    TerminalCapabilities caps_;
    CursorMotion motion_;
    Pen pen_;
    RowWriter writer_;
    LineShifts shifts_;
    ScrollFinder scroll_;
    ParamCapability setShape_;
    /// The terminal saves the cursor with its colours and gives both back (DECSC, DECRC).
    bool saveRestore_;

    TerminalState state_;
    Visibility visibility_ = Visibility::Unknown;
    CursorShape shapeSent_ = CursorShape::Hidden; ///< the DECSCUSR shape last set, Hidden for none
    CursorState shown_;
    bool forget_ = true;
    std::vector<CellRun> runs_;
    std::vector<RowChange> rows_; ///< the changed rows of a frame, the cursor's own row apart
};

} // namespace term
