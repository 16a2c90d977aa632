#pragma once
// Hot letters of titles ("~O~K", "~D~atei"): how a title names one and how a key press chooses it,
// the same in menus and in dialogs.
#include <cstdint>
#include <string_view>

#include "platform/ui/core/Event.h"

class TGroup;

/// The upper-cased letter after the first '~' in title, or 0 when it has none.
std::uint8_t HotKey(std::string_view title);

/// The upper-cased character a key means with Alt held: letters and digits by their Alt scan
/// code, letters without one (umlauts) by character and Alt state; 0 for any other key.
std::uint8_t AltHotChar(const KeyDownEvent& key);

/// The upper-cased character typed without Alt or Ctrl, or 0 for any other key.
std::uint8_t PlainHotChar(const KeyDownEvent& key);

/// True when the key is Alt with the hot letter.
bool IsAltHotKey(const KeyDownEvent& key, std::uint8_t hot);

/// True when the key is Alt with the hot letter, or the plain letter while owner is in its
/// post-process phase (the focused view did not take the key) or when plainToo is set.
bool IsHotKeyPress(const KeyDownEvent& key, std::uint8_t hot, const TGroup* owner, bool plainToo = false);
