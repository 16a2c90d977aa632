#pragma once
// The colours and attributes the terminal draws with, set by one merged SGR and only when they
// change: a run of cells in one colour costs its glyphs alone, and a change of colour mid-row
// costs one sequence (about 8 bytes with two colours), not a reset and one per colour (about 20).
#include <array>
#include <cstdint>
#include <string>

#include "platform/term/TerminalCapabilities.h"

namespace term {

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
struct TerminalState {
    Place at;
    Style pen;
    bool penKnown = false;
};

class Pen {
public:
    /// colorCount: 16 or 8 colours, or 0 for the monochrome reading of the attributes.
    Pen(const TerminalCapabilities& caps, int colorCount);

    /// The style of a PC attribute byte on this terminal.
    const Style& StyleOf(std::uint8_t attr) const { return styles_[attr]; }
    /// Whether erasing leaves blank cells that look as style draws them.
    bool ErasesAs(const Style& style) const;
    /// Appends what makes the terminal draw in style; nothing when it already does.
    void Set(TerminalState& state, const Style& style, std::string& out) const;

private:
    Style ReadAttribute(std::uint8_t attr, int colorCount) const;

    const TerminalCapabilities& caps_;
    std::array<Style, 256> styles_;
    /// Colours and attributes as parameters of one merged SGR, when the terminal takes them so.
    bool mergedSgr_ = false;
    std::array<std::string, 16> fgParams_, bgParams_, fgStrings_, bgStrings_;
    std::string boldParam_, reverseParam_, underlineParam_;
};

} // namespace term
