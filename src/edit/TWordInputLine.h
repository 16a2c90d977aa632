#pragma once
// The input line of the find, replace and printer dialogs: Ctrl-Left/Ctrl-A and Ctrl-Right/Ctrl-F
// move by words, Ctrl-T deletes up to the next word.
#include <string_view>

#include "platform/ui/dialogs/TInputLine.h"

/// Ctrl-T as the keyboard reports it.
constexpr std::uint16_t kbCtrlT = 0x1414;

class TWordInputLine : public TInputLine {
public:
    using TInputLine::TInputLine;

    /// Ctrl-A and Ctrl-F become word left and word right; the input line's own keys come next;
    /// then word left, word right and Ctrl-T, each clearing the selection.
    void HandleEvent(TEvent& event) override;

private:
    bool IsWordCharAt(int index) const;
    void SkipWordRight();
};
