// Long lines wrapped on screen: a line takes as many rows as it needs, each broken after the last
// blank that fits (inside a word only when the word is wider than the view). A row is a run of the
// line's display columns, so tabs keep the stops of the whole line and the cursor's column stays the
// text's; only the view's rows and the cursor's place on screen change.
#include <algorithm>
#include <array>

#include "editor/Editor.h"
#include "platform/ui/core/TDrawBuffer.h"
#include "platform/ui/core/TViewWriter.h"

namespace {

constexpr std::uint8_t kTab = 0x09;

// The row of starts (first columns of the rows, the first 0) that holds column.
int RowIndex(const std::vector<int>& starts, int column) {
    return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), column) - starts.begin()) - 1;
}

} // namespace

void TEditor::ToggleWrap() {
    wrapLines = !wrapLines;
    wrapRow = 0;
    delta.x = 0;
    TrackCursor(true);
    Update(ufView);
}

std::vector<int> TEditor::RowStarts(unsigned linePtr) const {
    std::vector<int> starts{0};
    const int width = size.x;
    if (width <= 0) return starts;
    int column = 0;
    int breakColumn = 0; // after the last blank of the row
    for (unsigned p = linePtr; p < bufLen && !AtLineEnd(p);) {
        const unsigned next = NextChar(p);
        const std::uint8_t b = BufChar(p);
        const int after = b == kTab ? (column | 7) + 1 : column + CharPos(p, next);
        while (after - starts.back() > width && column > starts.back()) {
            const int start = breakColumn > starts.back() ? breakColumn : column;
            starts.push_back(start);
            breakColumn = start;
        }
        if (b == ' ' || b == kTab) breakColumn = after;
        column = after;
        p = next;
    }
    return starts;
}

TEditor::RowPlace TEditor::TopRow() const {
    const unsigned linePtr = drawLine == delta.y ? drawPtr : LineOffset(delta.y);
    // A change may have left the first line with fewer rows than the view had scrolled past.
    return {linePtr, delta.y, std::min(wrapRow, static_cast<int>(RowStarts(linePtr).size()) - 1)};
}

TEditor::RowPlace TEditor::CursorRow() const {
    const unsigned linePtr = LineStart(curPtr);
    return {linePtr, curPos.y, RowIndex(RowStarts(linePtr), curPos.x)};
}

TEditor::RowPlace TEditor::RowStep(RowPlace place, int count) const {
    while (count > 0) {
        const int rows = static_cast<int>(RowStarts(place.linePtr).size());
        if (place.row + count < rows || place.line + 1 >= limit.y) {
            place.row = std::min(place.row + count, rows - 1);
            break;
        }
        count -= rows - place.row;
        place = {NextLine(place.linePtr), place.line + 1, 0};
    }
    while (count < 0) {
        if (place.row + count >= 0 || place.line == 0) {
            place.row = std::max(place.row + count, 0);
            break;
        }
        count += place.row + 1;
        const unsigned linePtr = PrevLine(place.linePtr);
        place = {linePtr, place.line - 1, static_cast<int>(RowStarts(linePtr).size()) - 1};
    }
    return place;
}

// Rows from `from` down to `to`, counted up to most + 1.
int TEditor::RowsBetween(RowPlace from, RowPlace to, int most) const {
    if (to.line - from.line > most) return most + 1;
    int rows = to.row - from.row;
    for (unsigned linePtr = from.linePtr; from.line < to.line && rows <= most; ++from.line) {
        rows += static_cast<int>(RowStarts(linePtr).size());
        linePtr = NextLine(linePtr);
    }
    return rows;
}

void TEditor::ScrollToRow(RowPlace top) {
    if (delta.x == 0 && top.line == delta.y && top.row == wrapRow) return;
    delta = {0, top.line};
    drawLine = top.line;
    drawPtr = top.linePtr;
    wrapRow = top.row;
    Update(ufView);
}

void TEditor::ScrollRows(int count) {
    // The last row may come up to the top, no further.
    const unsigned lastLine = LineOffset(limit.y - 1);
    const RowPlace last{lastLine, limit.y - 1, static_cast<int>(RowStarts(lastLine).size()) - 1};
    RowPlace top = RowStep(TopRow(), count);
    if (count > 0 && RowsBetween(top, last, size.y) < size.y - 1) top = RowStep(last, -(size.y - 1));
    ScrollToRow(top);
}

unsigned TEditor::RowPtr(RowPlace place, int x) const {
    const std::vector<int> starts = RowStarts(place.linePtr);
    int column = starts[static_cast<std::size_t>(place.row)] + std::max(0, x);
    // A column past a row's end stays on that row: before its last character.
    if (place.row + 1 < static_cast<int>(starts.size()))
        column = std::min(column, starts[static_cast<std::size_t>(place.row) + 1] - 1);
    return CharPtr(place.linePtr, column);
}

unsigned TEditor::RowMove(int count) const {
    const RowPlace here = CursorRow();
    const int x = curPos.x - RowStarts(here.linePtr)[static_cast<std::size_t>(here.row)];
    return RowPtr(RowStep(here, count), x);
}

TPoint TEditor::CursorOnView() const {
    if (!wrapLines) return {curPos.x - delta.x, curPos.y - delta.y};
    const RowPlace here = CursorRow();
    const RowPlace top = TopRow();
    const int column = curPos.x - RowStarts(here.linePtr)[static_cast<std::size_t>(here.row)];
    if (here.line < top.line || (here.line == top.line && here.row < top.row)) return {column, -1};
    return {column, RowsBetween(top, here, size.y)};
}

void TEditor::TrackCursor(bool centre) {
    if (!wrapLines) {
        GapBuffer::TrackCursor(centre);
        return;
    }
    const RowPlace here = CursorRow();
    RowPlace top = TopRow();
    const int height = std::max(1, size.y);
    if (centre)
        top = RowStep(here, -(height / 2));
    else if (here.line < top.line || (here.line == top.line && here.row < top.row))
        top = here;
    else if (RowsBetween(top, here, height) >= height)
        top = RowStep(here, -(height - 1));
    ScrollToRow(top);
}

bool TEditor::CursorVisible() const {
    if (!wrapLines) return GapBuffer::CursorVisible();
    const int row = CursorOnView().y;
    return row >= 0 && row < size.y;
}

void TEditor::DrawWrapped() {
    const std::uint16_t colors = GetColor(0x0201);
    const auto normal = static_cast<std::uint8_t>(colors & 0xFF);
    const int width = std::max(0, std::min(size.x, maxViewWidth));
    RowPlace place = TopRow();
    drawLine = place.line;
    drawPtr = place.linePtr;
    std::vector<int> starts = RowStarts(place.linePtr);
    bool pastEnd = false;
    std::array<term::Cell, MaxLineLength> line{};
    TDrawBuffer b;
    term::Cell* cells = b.Cells(width);
    for (int y = 0; y < size.y; ++y) {
        std::fill(cells, cells + width, term::Cell{U' ', normal});
        const bool last = place.row + 1 == static_cast<int>(starts.size());
        if (!pastEnd) {
            const int start = starts[static_cast<std::size_t>(place.row)];
            const int shown =
                last ? width : std::min(width, starts[static_cast<std::size_t>(place.row) + 1] - start);
            if (kind == TextKind::Linux) {
                FormatLinuxLine(cells, place.linePtr, start, shown, colors);
            } else if (start < MaxLineLength) {
                const int end = std::min(MaxLineLength, start + shown);
                FormatLine(line.data(), place.linePtr, end, colors);
                std::copy(line.begin() + start, line.begin() + end, cells);
            }
        }
        TViewWriter::WriteRows(this, 0, y, width, 1, cells, width);
        if (pastEnd) continue;
        if (!last) {
            ++place.row;
        } else if (place.line + 1 >= limit.y) {
            pastEnd = true;
        } else {
            place = {NextLine(place.linePtr), place.line + 1, 0};
            starts = RowStarts(place.linePtr);
        }
    }
}
