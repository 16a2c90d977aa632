#pragma once
// One notation for keys in tests:
//   plain text        typed characters (UTF-8, turned into CP437)
//   ^K                Ctrl with a letter
//   <F2> <Esc> <Enter> <Tab> <BS> <Ins> <Del> <Home> <End> <PgUp> <PgDn> <Up> <Down> <Left> <Right>
//   <Shift-Del> <Ctrl-Ins> <Alt-X> <Ctrl-F5> <Shift-Left> <Alt-F3> ...  modifiers before any key
//   <KP4>             a keypad key with NumLock on (scan code of the cursor key, the digit)
//   <lt>              the character '<'
//   <Wait:500>        500 ms pass without input
#include <string_view>
#include <vector>

#include "platform/term/HeadlessTerminal.h"

namespace testing_support {

/// Parses a script into the key inputs it stands for; throws std::invalid_argument on bad notation.
/// Waits come back as inputs of kind None whose key code holds the milliseconds.
std::vector<term::Input> ParseKeys(std::string_view script);

/// Appends the script to the terminal's input queue.
void Type(term::HeadlessTerminal& terminal, std::string_view script);

} // namespace testing_support
