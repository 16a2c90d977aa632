#pragma once
// One notation for keys in tests:
//   plain text        typed characters (UTF-8, turned into CP437)
//   ^K                Ctrl with a letter
//   <F2> <Esc> <Enter> <Tab> <BS> <Ins> <Del> <Home> <End> <PgUp> <PgDn> <Up> <Down> <Left> <Right>
//   <Shift-Del> <Ctrl-Ins> <Alt-X> <Ctrl-F5> <Shift-Left> <Alt-F3> ...  modifiers before any key
//   <KP4>             a keypad key with NumLock on (scan code of the cursor key, the digit)
//   <lt>              the character '<'
//   <Wait:500>        500 ms pass without input
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/HeadlessTerminal.h"

namespace testing_support {

/// One step of a script as written: a typed character, Ctrl with a letter, a named key with its
/// modifiers, or a wait. The one reading of the notation; ParseKeys and the tmux sessions map it.
struct KeyToken {
    enum class Kind { Character, Ctrl, Named, Wait } kind;
    std::string text;       ///< Character: its UTF-8; Ctrl: the letter; Named: the name without modifiers
    std::uint8_t shift = 0; ///< Named: term::kbLeftShift, kbCtrlShift, kbAltShift
    int milliseconds = 0;   ///< Wait
};

/// The tokens of a script; throws std::invalid_argument on bad notation. <lt> is the character '<'.
std::vector<KeyToken> Tokenize(std::string_view script);

/// Parses a script into the key inputs it stands for; throws std::invalid_argument on bad notation.
/// Waits come back as inputs of kind None whose key code holds the milliseconds.
std::vector<term::Input> ParseKeys(std::string_view script);

/// Appends the script to the terminal's input queue.
void Type(term::HeadlessTerminal& terminal, std::string_view script);

} // namespace testing_support
