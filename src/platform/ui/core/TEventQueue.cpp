/*
 * Turns terminal input into at most one TEvent per GetEvent call, and makes up evMouseAuto events
 * while the left button alone is held. MouseToEvent records the buttons, position and shift state;
 * AutoDue and WaitTime work from that record and from nextAutoMs_, which a left press sets. The
 * double-click delay, the button swap and the shift state are static, so all queues share them.
 */
#include "platform/ui/core/TEventQueue.h"

#include <algorithm>

#include "platform/text/Wipe.h"
#include "platform/ui/core/Commands.h"

// In ticks of the PC timer: 8 ticks come to 8 * 10000 / 182 = 439 ms.
std::uint16_t TEventQueue::DoubleDelay = 8;
bool TEventQueue::MouseReverse = false;
std::uint8_t TEventQueue::shiftState_ = 0;

namespace {

// Clears both bits before setting them crosswise; other buttons pass through, and left and right
// together stay as they are.
std::uint8_t Reversed(std::uint8_t buttons) {
    std::uint8_t swapped = buttons & static_cast<std::uint8_t>(~(mbLeftButton | mbRightButton));
    if (buttons & mbLeftButton) swapped |= mbRightButton;
    if (buttons & mbRightButton) swapped |= mbLeftButton;
    return swapped;
}

} // namespace

TEventQueue::TEventQueue(term::Terminal& terminal) : terminal_(terminal) {}

bool TEventQueue::AutoDue(TEvent& event) {
    std::uint64_t now = terminal_.GetClock().NowMs();
    if (buttons_ != mbLeftButton || now < nextAutoMs_) return false;
    event.what = evMouseAuto;
    event.mouse.where = where_;
    event.mouse.buttons = buttons_;
    event.mouse.controlKeyState = shiftState_;
    // Counted from now, not from the time that was due, so a late call gives one event instead of
    // a burst to catch up.
    nextAutoMs_ = now + AutoNextMs;
    return true;
}

// The wait that ends when the next auto event is due. An overdue one gives 1 ms, and without the
// left button alone held there is nothing to wake up for.
int TEventQueue::WaitTime() const {
    if (buttons_ != mbLeftButton) return WaitUntilInput;
    std::uint64_t now = terminal_.GetClock().NowMs();
    return nextAutoMs_ > now ? static_cast<int>(nextAutoMs_ - now) : 1;
}

void TEventQueue::GetEvent(TEvent& event, int timeoutMs) {
    event = TEvent{};
    // Checked before polling, so waiting input stays in the terminal until the next call.
    if (AutoDue(event)) return;
    term::Input input;
    if (!terminal_.Poll(input, timeoutMs)) {
        // The repeat may have come due during the wait; if not, the event stays evNothing.
        AutoDue(event);
        return;
    }
    switch (input.kind) {
    case term::Input::Kind::Key:
        event.what = evKeyDown;
        event.keyDown.keyCode = input.key.keyCode;
        event.keyDown.controlKeyState = input.key.shiftState;
        event.keyDown.text = input.key.text;
        shiftState_ = input.key.shiftState;
        break;
    case term::Input::Kind::Mouse:
        MouseToEvent(input.mouse, event);
        break;
    case term::Input::Kind::Paste:
        event.what = evPaste;
        // A paste may be a password: its text is wiped when the last event holding it goes.
        event.paste.text = std::shared_ptr<const std::string>(
            new std::string(std::move(input.paste)), [](const std::string* pasted) {
                // Casting const away is allowed because the string was created non-const just
                // above.
                auto* owned = const_cast<std::string*>(pasted);
                text::WipeText(*owned);
                delete owned;
            });
        break;
    case term::Input::Kind::Resize:
        event.what = evBroadcast;
        event.message.command = cmScreenChanged;
        break;
    case term::Input::Kind::None:
        break;
    }
}

void TEventQueue::MouseToEvent(const term::MouseInput& mouse, TEvent& event) {
    // Swapped before anything else, so the press, double-click and repeat logic below sees only
    // the swapped buttons.
    std::uint8_t buttons = MouseReverse ? Reversed(mouse.buttons) : mouse.buttons;
    std::uint64_t now = terminal_.GetClock().NowMs();
    where_ = {mouse.x, mouse.y};
    shiftState_ = mouse.shiftState;
    event.mouse.where = where_;
    event.mouse.buttons = buttons;
    event.mouse.controlKeyState = mouse.shiftState;
    switch (mouse.action) {
    case term::MouseAction::Press: {
        // Recorded even for a press that is then ignored: another button added to the left one
        // stops the auto events.
        buttons_ = buttons;
        // The framework acts on the left button alone: any other press reaches no view.
        if (buttons != mbLeftButton) break;
        // A tick of the PC timer is 1/18.2 s.
        std::uint64_t doubleMs = static_cast<std::uint64_t>(DoubleDelay) * 10000 / 182;
        // A double click needs the same cell, the same button and a short enough gap. The click
        // after a double one counts as single, so three quick clicks give single, double, single.
        bool isDouble = !lastWasDouble_ && buttons == lastDownButtons_ && where_ == lastDownWhere_ &&
                        now - lastDownMs_ <= doubleMs;
        event.what = evMouseDown;
        if (isDouble) event.mouse.eventFlags = meDoubleClick;
        lastWasDouble_ = isDouble;
        lastDownMs_ = now;
        lastDownButtons_ = buttons;
        lastDownWhere_ = where_;
        nextAutoMs_ = now + AutoFirstMs;
        break;
    }
    case term::MouseAction::Release:
        buttons_ = buttons;
        // Only letting go of the last button ends a press; a partial release changes nothing.
        if (buttons == 0) event.what = evMouseUp;
        break;
    case term::MouseAction::Move:
        buttons_ = buttons;
        event.what = evMouseMove;
        event.mouse.eventFlags = meMouseMoved;
        break;
    case term::MouseAction::WheelUp:
    case term::MouseAction::WheelDown:
        // Leaves buttons_ alone, so turning the wheel does not end a held press.
        event.what = evMouseWheel;
        event.mouse.wheel = mouse.action == term::MouseAction::WheelUp ? mwUp : mwDown;
        break;
    }
}
