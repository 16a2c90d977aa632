#pragma once
// Lines that the terminal shows a few rows away from where the program wants them, moved there by
// scrolling (a scroll region with index or reverse index, or deleted and inserted lines) instead
// of being written again: a page of text moved by one line costs a sequence of about 20 bytes
// instead of its rows, about 1,200 bytes.
#include <string>
#include <vector>

#include "platform/term/RowWriter.h"

namespace term {

class ScrollFinder {
public:
    explicit ScrollFinder(const TerminalCapabilities& caps);

    /// Looks for a block of lines that front shows moved up or down by a few lines (runs: where
    /// back differs from front); when moving them saves more than it costs, appends the scroll,
    /// takes it into front and returns true. The cursor's place is unknown afterwards.
    bool Scroll(const ScreenBuffer& back, ScreenBuffer& front, std::span<const CellRun> runs,
                std::string& out);

private:
    std::string Sequence(int top, int bottom, int count, bool up, int height) const;

    const TerminalCapabilities& caps_;
    ParamCapability cup_, csr_, il_, dl_, indn_, rin_;
    std::vector<int> changedInRow_;
    std::vector<std::size_t> backHashes_, frontHashes_;
};

} // namespace term
