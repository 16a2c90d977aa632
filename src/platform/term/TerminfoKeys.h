#pragma once
// The key strings of the terminal's terminfo entry, as keys the decoder matches first.
#include <vector>

#include "platform/term/KeyDecoder.h"

namespace term {

/// The keys that the current terminfo entry (set up by setupterm or newterm) describes: cursor keys,
/// Ins, Del, Home, End, PgUp, PgDn with their shifted and xterm-modified forms, Shift-Tab, and the
/// function keys kf1 to kf63 read the way the terminal numbers them. Only strings that start with ESC
/// are taken: a single control byte keeps its meaning as Ctrl with a letter. The strings are what
/// the terminal sends in keypad-transmit mode (smkx).
std::vector<TerminalKey> TerminfoKeys();

} // namespace term
