#pragma once
// The real terminal: the output encoder composes what is sent from terminfo's strings (ncursesw
// only loads them), our own decoder reads the keys from the tty.
// Only one can exist at a time, since it owns the process's terminal and its signals.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <termios.h>

#include "platform/term/InputModes.h"
#include "platform/term/KeyDecoder.h"
#include "platform/term/OutputEncoder.h"
#include "platform/term/Terminal.h"
#include "platform/term/TerminalCapabilities.h"
#include "platform/term/TerminalModes.h"

namespace term {

class TtyTerminal final : public Terminal {
public:
    /// Takes over the terminal on standard input and output: alternate screen, raw keys, mouse.
    /// Throws std::runtime_error with a message when there is no usable terminal.
    TtyTerminal();
    /// Gives the terminal back as it was found.
    ~TtyTerminal() override;
    TtyTerminal(const TtyTerminal&) = delete;
    TtyTerminal& operator=(const TtyTerminal&) = delete;

    /// Columns of the screen.
    int Width() const override { return back_.Width(); }
    /// Rows of the screen.
    int Height() const override { return back_.Height(); }
    /// Color with 8 or more colours, BlackWhite with fewer, Monochrome with none (or NO_COLOR set).
    ColorMode Colors() const override { return colors_; }
    /// The buffer the program draws into.
    ScreenBuffer& Screen() override { return back_; }
    /// Cursor position and shape for the next Flush; outside the screen hides it.
    void SetCursor(int x, int y, CursorShape shape) override;
    /// Sends the cells that changed since the last Flush; nothing at all when none did.
    void Flush() override;
    /// Reads and decodes keys and mouse reports; also delivers resizes and handles stop and continue.
    /// A signal that asks the program to end, or a terminal that went away, ends it here (Signals.h).
    bool Poll(Input& input, int timeoutMs) override;
    /// A decoded input or a resize is ready, or the terminal has bytes to read.
    bool InputWaiting() override;
    /// The host's monotonic clock.
    const Clock& GetClock() const override { return clock_; }
    /// Leaves the alternate screen and the program's modes, and clears the screen, for a child
    /// program on the terminal.
    void Suspend() override;
    /// Takes the terminal again and repaints the whole screen.
    void Resume() override;
    /// Sends the text to the terminal's clipboard with OSC 52 where the terminal takes it.
    void SetHostClipboard(std::string_view utf8) override;

    /// How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
    static constexpr int EscTimeoutMs = 40;

private:
    void LeaveScreen();
    bool TakeNewSize();
    void SetLeaveBytes();
    /// The bytes that give the terminal back, from what it answered of its modes so far.
    void ComposeLeaving();
    void TakeModeAnswers(std::string_view bytes);
    void HandleSignals();
    void StopForJobControl();
    void ReadTerminal();

    ScreenBuffer back_;
    ScreenBuffer front_;
    std::optional<OutputEncoder> encoder_;
    std::string frame_;
    KeyDecoder decoder_;
    ModeAnswers modeAnswers_; ///< the terminal's modes as found at the start (TerminalModes.h)
    TerminalCapabilities caps_;
    SteadyClock clock_;
    ColorMode colors_ = ColorMode::Monochrome;
    termios programModes_{};
    InputModes inputModes_; ///< keypad, mouse, paste and Alt modes, sent with every switch of the terminal
    bool suspended_ = false;
    bool resizePending_ = false;
    bool canHideCursor_ = true; ///< the terminal has civis
    CursorState pending_;
    std::string enterBytes_;    ///< alternate screen and the input modes
    std::string leaveBytes_;    ///< the modes off, the alternate screen erased in default colours and left
    std::string leaveStart_;    ///< leaveBytes_ up to the move to the last line
    std::string leaveEnd_;      ///< ... and after it
    std::string lastLine_;      ///< cup, for a terminal without an alternate screen to leave
    std::string hostClipboard_; ///< OSC 52 with the selection and the data as parameters, or empty
    std::uint64_t lastByteMs_ = 0;
    bool readAll_ = false; ///< the last read took fewer bytes than it had room for
};

} // namespace term
