#pragma once
// The terminal modes the input side needs, as the bytes that switch them on and give them back.
#include <string>

#include "platform/term/TerminalModes.h"

namespace term {

/// Keypad transmit (keys then arrive as terminfo describes them), mouse reports (button events
/// and drags, SGR encoding), bracketed paste (2004), and Alt sending ESC before its key instead of
/// an 8-bit character (xterm's metaSendsEscape 1036 and altSendsEscape 1039). They go on together
/// at start and on every resume, and back together, in reverse order, on every way out.
struct InputModes {
    std::string on;
    std::string off;
};

/// The modes for a terminal with the keypad strings keypadOn and keypadOff (terminfo smkx and
/// rmkx, empty when it has none), with mouse reports only when mouse is true. Going off gives each
/// mode back as before found it; a mode the terminal did not answer for is switched off.
InputModes InputModesFor(const std::string& keypadOn, const std::string& keypadOff, bool mouse,
                         const FoundModes& before);

} // namespace term
