#pragma once
// Overwriting text that may be a secret (a password typed or pasted) before its memory is given
// back, so that nothing of it stays behind in memory that is released.
#include <string>
#include <string_view>

namespace text {

/// Overwrites every byte text's buffer holds, also past its end, then empties it.
void WipeText(std::string& text);

/// Overwrites the bytes of text's buffer past its end up to filled, the size it had before it
/// shrank (the rest of the buffer never held anything); the text itself stays.
void WipeSpareRoom(std::string& text, std::size_t filled);

/// Appends more to text; when the buffer must grow, the old one is wiped before it is given back.
void AppendWiping(std::string& text, std::string_view more);

} // namespace text
