#include "platform/term/OutputEncoder.h"

#include <algorithm>
#include <span>

namespace term {
namespace {

// Frames that change at most this many rows besides the cursor's own draw the cursor first.
constexpr std::size_t MaxSavedRows = 2;

bool Visible(const CursorState& cursor, int width, int height) {
    return cursor.shape != CursorShape::Hidden && cursor.x >= 0 && cursor.y >= 0 && cursor.x < width &&
           cursor.y < height;
}

} // namespace

OutputEncoder::OutputEncoder(const TerminalCapabilities& caps, int colorCount)
    : caps_(caps), motion_(caps_), pen_(caps_, colorCount), writer_(caps_, pen_, motion_),
      shifts_(caps_, writer_), scroll_(caps_), setShape_(caps.setShape),
      saveRestore_(caps.sc == "\0337" && caps.rc == "\0338") {} // ESC 7 and ESC 8

void OutputEncoder::PlaceCursor(const CursorState& cursor, int width, int height, std::string& out) {
    if (!Visible(cursor, width, height)) {
        if (visibility_ != Visibility::Hidden) out += caps_.civis;
        visibility_ = Visibility::Hidden;
        return;
    }
    if (!(state_.at == Place{cursor.x, cursor.y})) {
        CursorMotion::Append(writer_.Motion(state_.at, cursor.x, cursor.y), out);
        state_.at = {cursor.x, cursor.y};
    }
    // Without DECSCUSR the terminal's "very visible" cursor stands for the block.
    const Visibility wanted =
        caps_.setShape.empty() && cursor.shape == CursorShape::Overwrite && !caps_.cvvis.empty()
            ? Visibility::VeryVisible
            : Visibility::Normal;
    if (visibility_ != wanted) out += wanted == Visibility::VeryVisible ? caps_.cvvis : caps_.cnorm;
    visibility_ = wanted;
    if (!caps_.setShape.empty() && cursor.shape != shapeSent_) {
        // Blinking underline for insert, blinking block for overwrite, as on the PC.
        setShape_.Append(out, cursor.shape == CursorShape::Insert ? 3 : 1);
        shapeSent_ = cursor.shape;
    }
}

void OutputEncoder::Frame(ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor,
                          std::string& out) {
    back.MendWideCharacters(front);
    Compose(back, front, cursor, out);
    back.MarkShown();
}

void OutputEncoder::Compose(const ScreenBuffer& back, ScreenBuffer& front, const CursorState& cursor,
                            std::string& out) {
    const int width = back.Width();
    const int height = back.Height();
    if (front.Width() != width || front.Height() != height) {
        front.Resize(width, height);
        forget_ = true;
    }
    if (forget_) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                front.Set(x, y, Unknown(back.At(x, y)));
        state_ = TerminalState{};
        visibility_ = Visibility::Unknown;
        shapeSent_ = CursorShape::Hidden;
    }
    runs_.clear();
    back.ChangesFrom(front, runs_, forget_ ? ScreenBuffer::Rows::All : ScreenBuffer::Rows::Written);
    if (runs_.empty() && !forget_ && cursor == shown_) return;
    if (!forget_) {
        // A scroll moves what the terminal shows in rows that may not have been written.
        if (scroll_.Scroll(back, front, runs_, out)) {
            state_.at = {};
            runs_.clear();
            back.ChangesFrom(front, runs_, ScreenBuffer::Rows::All);
        }
        SplitRows(-1); // every changed row, the cursor's too, may be part of a column shift
        if (shifts_.ShiftColumns(back, front, rows_, state_, out)) {
            runs_.clear();
            back.ChangesFrom(front, runs_, ScreenBuffer::Rows::All);
        }
    }
    forget_ = false;
    const std::optional<RowChange> cursorChange =
        SplitRows(cursor.shape == CursorShape::Hidden ? -1 : cursor.y);
    if (saveRestore_ && Visible(cursor, width, height) && !rows_.empty() && rows_.size() <= MaxSavedRows &&
        CursorFirstIsShorter(back, cursorChange, cursor))
        CursorFirst(back, front, cursorChange, cursor, out);
    else
        OtherRowsFirst(back, front, cursorChange, cursor, out);
    shown_ = cursor;
}

std::optional<RowChange> OutputEncoder::SplitRows(int cursorRow) {
    rows_.clear();
    std::optional<RowChange> cursorChange;
    for (std::size_t i = 0, next = 0; i < runs_.size(); i = next) {
        next = i;
        while (next < runs_.size() && runs_[next].y == runs_[i].y)
            ++next;
        const RowChange change{runs_[i].y, runs_[i].x, runs_[next - 1].x + runs_[next - 1].length, i, next};
        if (change.y == cursorRow)
            cursorChange = change;
        else
            rows_.push_back(change);
    }
    return cursorChange;
}

void OutputEncoder::EncodeRow(const ScreenBuffer& back, ScreenBuffer& front, const RowChange& change,
                              std::string& out) {
    shifts_.EncodeRow(
        back, change,
        std::span<const CellRun>(runs_).subspan(change.runFirst, change.runEnd - change.runFirst),
        front.WriteRow(change.y), state_, out);
}

// Row by row from the top; the cursor's own row last, so the cursor needs no move back.
void OutputEncoder::OtherRowsFirst(const ScreenBuffer& back, ScreenBuffer& front,
                                   const std::optional<RowChange>& cursorRow, const CursorState& cursor,
                                   std::string& out) {
    for (const RowChange& change : rows_)
        EncodeRow(back, front, change, out);
    if (cursorRow) EncodeRow(back, front, *cursorRow, out);
    PlaceCursor(cursor, back.Width(), back.Height(), out);
}

// Weighs the motions in which the two orders differ: to the other rows and from them back to the
// cursor's row, with the colours set again there, against saving and restoring the cursor.
bool OutputEncoder::CursorFirstIsShorter(const ScreenBuffer& back, const std::optional<RowChange>& cursorRow,
                                         const CursorState& cursor) const {
    auto motion = [this](Place from, int x, int y) { return writer_.Motion(from, x, y).size; };
    const RowChange& firstOther = rows_.front();
    const RowChange& lastOther = rows_.back();
    const bool rowChanged = cursorRow.has_value();
    const Place rowStart = rowChanged ? Place{cursorRow->first, cursorRow->y} : Place{cursor.x, cursor.y};
    const Place otherEnd{std::min(lastOther.end, back.Width() - 1), lastOther.y};
    int otherRowsFirst =
        motion(state_.at, firstOther.first, firstOther.y) + motion(otherEnd, rowStart.x, rowStart.y);
    // The pen the other rows leave is the colour of their last changed cell.
    const Cell lastWritten = back.At(lastOther.end - 1, lastOther.y);
    if (rowChanged && !(pen_.StyleOf(back.At(rowStart.x, rowStart.y).attr) == pen_.StyleOf(lastWritten.attr)))
        otherRowsFirst += 5; // a colour change, about
    const int cursorFirst = motion(state_.at, rowStart.x, rowStart.y) +
                            static_cast<int>(caps_.sc.size() + caps_.rc.size()) +
                            motion({cursor.x, cursor.y}, firstOther.first, firstOther.y);
    return cursorFirst < otherRowsFirst;
}

// The cursor's row and the cursor first, then the few other rows between saving the cursor and
// restoring it, which also gives back the colours it had: shorter than the way back to the cursor
// from rows that lie elsewhere, such as the window's frame.
void OutputEncoder::CursorFirst(const ScreenBuffer& back, ScreenBuffer& front,
                                const std::optional<RowChange>& cursorRow, const CursorState& cursor,
                                std::string& out) {
    if (cursorRow) EncodeRow(back, front, *cursorRow, out);
    PlaceCursor(cursor, back.Width(), back.Height(), out);
    out += caps_.sc;
    const TerminalState saved = state_;
    for (const RowChange& change : rows_)
        EncodeRow(back, front, change, out);
    out += caps_.rc;
    state_ = saved;
}

} // namespace term
