#pragma once
// Hot letters of control titles ("~O~K") and the WordStar control keys that controls take as
// cursor keys.
#include <cstdint>
#include <string_view>

#include "platform/ui/core/Event.h"

class TGroup;

/// The upper-cased letter between the first pair of '~' in title, or 0 when it has none.
std::uint8_t HotKey(std::string_view title);

/// True when the key is Alt with the hot letter.
bool IsAltHotKey(const KeyDownEvent& key, std::uint8_t hot);

/// True when the key is Alt with the hot letter, or the plain letter while owner is in its
/// post-process phase (the focused view did not take the key) or when plainToo is set.
bool IsHotKeyPress(const KeyDownEvent& key, std::uint8_t hot, const TGroup* owner, bool plainToo = false);

/// The cursor key that a WordStar control key stands for (^S ^D ^E ^X ^A ^F ^G ^V ^H ^R ^C),
/// judged by the character code alone; any other key code comes back unchanged.
std::uint16_t CtrlToArrow(std::uint16_t keyCode);
