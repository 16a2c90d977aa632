#pragma once
// The terminal's modes as the program found them: asked at start-up, so that leaving gives each one
// back as it was instead of switching it off (a shell's Alt-as-Escape, its keypad, its cursor).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace term {

/// The private modes the program changes: cursor keys (1), keypad (66), button-event mouse reports
/// (1002) in SGR form (1006), bracketed paste (2004), Alt sending Escape (1036, 1039).
inline constexpr int ChangedModes[] = {1, 66, 1002, 1006, 2004, 1036, 1039};

/// What the terminal said of its modes; a mode it did not answer for is missing.
struct FoundModes {
    std::map<int, bool> set;        ///< mode number: whether it was set
    std::optional<int> cursorStyle; ///< the DECSCUSR number of the cursor's style
};

/// The questions: DECRQM for each changed mode, DECRQSS for the cursor style, then the primary
/// device attributes, which every terminal answers, so that its answer ends the wait.
std::string ModeQuestions();

/// Reads the answers out of what the terminal sends; the bytes that are none (keys typed meanwhile)
/// are kept in order.
class ModeAnswers {
public:
    /// Takes bytes from the terminal.
    void Feed(std::string_view bytes);
    /// Whether the device attributes came, the last answer.
    bool Complete() const { return complete_; }
    /// The modes answered so far.
    const FoundModes& Found() const { return found_; }
    /// The bytes that were no answer, also an answer still incomplete; they are given only once.
    std::string TakeRest();

private:
    // Takes the answer at the start of pending_; the bytes it takes, 0 for none, -1 when incomplete.
    int TakeAnswer();

    std::string pending_;
    std::string rest_;
    FoundModes found_;
    bool complete_ = false;
};

} // namespace term
