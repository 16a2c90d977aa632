#pragma once
// The input line of the find, replace and printer dialogs: Ctrl-Left/Ctrl-A and Ctrl-Right/Ctrl-F
// move by words, Ctrl-T deletes up to the next word.
#include <string_view>

#include "platform/ui/dialogs/TInputLine.h"

/// The bytes that make up a word in these fields: ASCII digits and letters and the CP437 letters
/// 80h-9Ah, A0h-A6h and E0h-EEh; the underscore and every other byte separate words.
inline constexpr std::string_view InputWordChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A"
    "\xA0\xA1\xA2\xA3\xA4\xA5\xA6"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE";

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
