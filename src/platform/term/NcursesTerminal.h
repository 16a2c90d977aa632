#pragma once
// The real terminal: ncursesw draws, our own decoder reads the keys from the tty.
// Only one can exist at a time, since it owns the process's terminal and its signals.
#include <cstdint>
#include <string>

#include "platform/term/InputModes.h"
#include "platform/term/KeyDecoder.h"
#include "platform/term/Terminal.h"

namespace term {

class NcursesTerminal final : public Terminal {
public:
    /// Takes over the terminal on standard input and output: alternate screen, raw keys, the input
    /// modes (keypad transmit, mouse, bracketed paste, Alt as ESC) and the terminal's key strings.
    /// Throws std::runtime_error with a message when there is no usable terminal.
    NcursesTerminal();
    /// Gives the terminal back as it was found.
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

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
    /// The host's monotonic clock.
    const Clock& GetClock() const override { return clock_; }
    /// Leaves the alternate screen and the program's modes, and clears the screen, for a child
    /// program on the terminal.
    void Suspend() override;
    /// Takes the terminal again and repaints the whole screen.
    void Resume() override;

    /// How long a lone ESC waits for the rest of a sequence before it counts as the Esc key.
    static constexpr int EscTimeoutMs = 40;

private:
    struct Cursor {
        int x = 0;
        int y = 0;
        CursorShape shape = CursorShape::Hidden;
        bool operator==(const Cursor&) const = default;
    };

    void SetUpColors();
    short PairOf(int fg, int bg) const;
    void DrawCell(int x, int y, Cell cell);
    void ShowCursor();
    void SendModes(bool on);
    void LeaveScreen();
    bool TakeNewSize();
    void HandleSignals();
    void StopForJobControl();
    void ReadTerminal();

    ScreenBuffer back_;
    ScreenBuffer front_;
    KeyDecoder decoder_;
    SteadyClock clock_;
    ColorMode colors_ = ColorMode::Monochrome;
    int colorCount_ = 0;            ///< 16 or 8 while colours are used, else 0
    bool spareDefaultPair_ = false; ///< too few pairs for every combination: light grey on black uses pair 0
    InputModes inputModes_; ///< keypad, mouse, paste and Alt modes, sent with every switch of the terminal
    bool suspended_ = false;
    bool repaintAll_ = true;
    bool resizePending_ = false;
    Cursor pending_;
    Cursor shown_;
    CursorShape shapeSent_ = CursorShape::Hidden; ///< the shape last set by DECSCUSR, Hidden for none
    std::string setShape_; ///< DECSCUSR as the terminal describes it, empty when it has none
    std::string resetShape_;
    std::string clearAlternate_; ///< default colours and an erased screen, before leaving the alternate one
    std::uint64_t lastByteMs_ = 0;
};

} // namespace term
