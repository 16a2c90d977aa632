#pragma once
// Turns the terminal's input into framework events: keys, mouse presses, releases, moves,
// wheel, double clicks, auto-repeat while a button is held, pasted texts, and terminal resizes.
#include <cstdint>

#include "platform/term/Terminal.h"
#include "platform/ui/core/Event.h"

class TEventQueue {
public:
    /// Events from terminal; time comes only from its clock.
    explicit TEventQueue(term::Terminal& terminal);

    /// The next event, waiting up to timeoutMs for input (0: only looks, negative: until input
    /// comes); evNothing when none.
    /// A terminal resize comes as the broadcast cmScreenChanged. Only a press of the left button
    /// alone (after MouseReverse) comes as evMouseDown; right, middle and several buttons do not.
    void GetEvent(TEvent& event, int timeoutMs);
    /// A time-out that waits until input comes.
    static constexpr int WaitUntilInput = -1;
    /// How long to wait for input: until the next auto-repeat falls due while the left button is
    /// held, else until input comes. Nothing else is due while no input comes, so the program
    /// sleeps until then.
    int WaitTime() const;
    /// The buttons held now (after MouseReverse).
    std::uint8_t Buttons() const { return buttons_; }

    /// Double-click interval in ticks of 1/18.2 s.
    static std::uint16_t DoubleDelay;
    /// Swaps the left and right mouse buttons.
    static bool MouseReverse;
    /// Delay of the first evMouseAuto after a press, in milliseconds.
    static constexpr int AutoFirstMs = 400;
    /// Delay between further evMouseAuto events, in milliseconds.
    static constexpr int AutoNextMs = 50;
    /// The shift state of the last key or mouse event.
    static std::uint8_t ShiftState() { return shiftState_; }

private:
    void MouseToEvent(const term::MouseInput& mouse, TEvent& event);
    bool AutoDue(TEvent& event);

    term::Terminal& terminal_;
    std::uint8_t buttons_ = 0;
    TPoint where_;
    std::uint64_t nextAutoMs_ = 0;
    std::uint64_t lastDownMs_ = 0;
    std::uint8_t lastDownButtons_ = 0;
    TPoint lastDownWhere_;
    bool lastWasDouble_ = false;
    static std::uint8_t shiftState_;
};
