#pragma once
// The clipboard of the desktop a terminal runs on, reached through the terminal with OSC 52.
#include <string>
#include <string_view>

#include "platform/term/TerminalCapabilities.h"

namespace term {

/// The OSC 52 sequence of the terminal, with the selection and the base64 data as its parameters:
/// terminfo's Ms; else the one of xterm for the terminals known to take it (xterm and those that
/// pass for it, tmux, also as TERM=screen inside tmux, seen by $TMUX); empty for the others
/// (GNU screen, the Linux console) and when VLM_OSC52=N.
std::string HostClipboardSequence(const TerminalCapabilities& caps, const char* termName);

/// The bytes that hand utf8 to the desktop's clipboard with sequence.
std::string HostClipboardBytes(const std::string& sequence, std::string_view utf8);

} // namespace term
