#pragma once
// Turns the bytes a terminal sends (xterm, tmux/screen, rxvt, Linux console) into PC keys, mouse
// events and pasted texts. It owns no terminal and reads no clock: the caller feeds bytes and says
// when the Esc timeout has passed.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/KeyCodes.h"
#include "platform/term/Terminal.h"

namespace term {

/// A key string the terminal describes itself (terminfo), and the key with the shift state it stands for.
struct TerminalKey {
    std::string bytes; ///< starts with ESC
    NamedKey key;
    std::uint8_t shift = 0;
};

class KeyDecoder {
public:
    /// A decoder whose buffer has room for a whole read of the terminal from the start, so that what
    /// is typed (a password too) never stays behind in memory it gives back.
    KeyDecoder();
    KeyDecoder(const KeyDecoder&) = delete;
    KeyDecoder& operator=(const KeyDecoder&) = delete;
    ~KeyDecoder();

    /// The terminal's own key strings; they are matched before the built-in forms, which serve for
    /// whatever the terminal does not describe.
    void SetTerminalKeys(std::vector<TerminalKey> keys) { terminalKeys_ = std::move(keys); }
    /// Decodes as much of the bytes, after what is held back, as forms complete keys, mouse reports
    /// or pastes. A UTF-8 character or a sequence cut off at the end is completed by the next Feed.
    void Feed(std::string_view bytes);
    /// Takes the oldest decoded input; false when there is none.
    bool Next(Input& input);
    /// True when Next has an input to give.
    bool Ready() const { return !ready_.empty(); }
    /// True while a lone ESC, or ESC with the start of a sequence, is held back: it means a key of
    /// its own unless more bytes follow in time, so the caller owes a TimeoutPassed. A cut UTF-8
    /// character and a paste waiting for its end marker do not time out.
    bool Waiting() const;
    /// No further byte came in time: a lone ESC becomes Esc, ESC with one more byte Alt with that
    /// key, and a sequence cut off is dropped.
    void TimeoutPassed();
    /// Forgets held-back bytes, undelivered inputs, a paste begun and the buttons it believes held;
    /// every byte and input it held is overwritten.
    void Reset();

    /// Bytes of one paste that are kept; the rest of a larger paste is dropped.
    static constexpr std::size_t MaxPasteBytes = std::size_t{1} << 20;

    /// How much of the front one decoding call took, and what it made of it.
    struct Step;

private:
    Step DecodeFront(std::string_view bytes, bool timedOut);
    Step DecodeEscape(std::string_view bytes, bool timedOut);
    Step DecodeCsi(std::string_view bytes, bool timedOut, std::uint8_t extraShift);
    Step DecodeSs3(std::string_view bytes, bool timedOut, std::uint8_t extraShift);
    Step MouseStep(int code, int x, int y, bool release, std::size_t length);
    bool TerminalKeyStep(std::string_view bytes, bool timedOut, std::uint8_t extraShift, Step& step) const;
    std::size_t TakePaste(std::string_view bytes);
    void Decode(bool timedOut);

    std::vector<TerminalKey> terminalKeys_;
    std::string held_;
    std::deque<Input> ready_;
    bool pasting_ = false; ///< between the start and end markers of a bracketed paste
    std::string paste_;    ///< the paste so far
    std::uint8_t buttons_ = 0;
    enum class Skipping { None, Csi, Ss3 } skipping_ = Skipping::None; ///< inside an overlong sequence
};

} // namespace term
