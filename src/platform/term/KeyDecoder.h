#pragma once
// Turns the bytes a terminal sends (xterm, tmux/screen, rxvt, Linux console) into PC keys and mouse
// events. It owns no terminal and reads no clock: the caller feeds bytes and says when the Esc
// timeout has passed.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/term/Terminal.h"

namespace term {

class KeyDecoder {
public:
    /// Decodes as much of the bytes, after what is held back, as forms complete keys or mouse reports.
    void Feed(std::string_view bytes);
    /// Takes the oldest decoded input; false when there is none.
    bool Next(Input& input);
    /// True while bytes are held back that a later byte could still complete (a lone ESC, a
    /// sequence or a UTF-8 character cut in the middle); the caller then owes a TimeoutPassed.
    bool Waiting() const { return !held_.empty(); }
    /// No further byte came in time: a lone ESC becomes Esc, ESC with one more byte Alt with that
    /// key, and anything else held back is dropped.
    void TimeoutPassed();
    /// Forgets held-back bytes, undelivered inputs and the buttons it believes held.
    void Reset();

    /// How much of the front one decoding call took, and what it made of it.
    struct Step;

private:
    Step DecodeFront(std::string_view bytes, bool timedOut);
    Step DecodeEscape(std::string_view bytes, bool timedOut);
    Step DecodeCsi(std::string_view bytes, bool timedOut, std::uint8_t extraShift);
    Step DecodeSs3(std::string_view bytes, bool timedOut, std::uint8_t extraShift);
    Step MouseStep(int code, int x, int y, bool release, std::size_t length);
    void Decode(bool timedOut);

    std::string held_;
    std::deque<Input> ready_;
    std::uint8_t buttons_ = 0;
    enum class Skipping { None, Csi, Ss3 } skipping_ = Skipping::None; ///< inside an overlong sequence
};

} // namespace term
