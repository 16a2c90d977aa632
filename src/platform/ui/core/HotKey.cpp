/*
 * Reduces titles and key presses to upper-cased characters, so that choosing a hot key is a plain
 * comparison. Zero stands for "no hot letter" and "no such key" alike, so the comparing functions
 * refuse a hot of 0 first.
 */
#include "platform/ui/core/HotKey.h"

#include <array>

#include "platform/dos/DosName.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TGroup.h"

std::uint8_t HotKey(std::string_view title) {
    auto open = title.find('~');
    // A '~' that ends the title names no letter and also gives 0.
    if (open == std::string_view::npos || open + 1 >= title.size()) return 0;
    return text::UpperCaseGerman(static_cast<std::uint8_t>(title[open + 1]));
}

std::uint8_t AltHotChar(const KeyDownEvent& key) {
    std::uint8_t ch = key.CharCode();
    std::uint8_t scan = key.ScanCode();
    if (ch == 0) {
        // The letter of each scan code, looked up instead of searched for every key.
        static constexpr auto letters = [] {
            std::array<std::uint8_t, 256> table{};
            for (int i = 0; i < 26; ++i)
                table[LetterScanCodes[i]] = static_cast<std::uint8_t>('A' + i);
            return table;
        }();
        if (letters[scan] != 0) return letters[scan];
        // Alt-1 to Alt-9 count upwards, so a scan code two past kbAlt1 gives '1' + 2 = '3'. Alt-0
        // does not fit this sum and is tested alone.
        if (scan >= (kbAlt1 >> 8) && scan <= (kbAlt9 >> 8))
            return static_cast<std::uint8_t>('1' + scan - (kbAlt1 >> 8));
        if (scan == (kbAlt0 >> 8)) return '0';
        return 0;
    }
    if ((key.controlKeyState & kbAltShift) && ch >= 0x20) return text::UpperCaseGerman(ch);
    return 0;
}

std::uint8_t PlainHotChar(const KeyDownEvent& key) {
    std::uint8_t ch = key.CharCode();
    if (ch < 0x20 || (key.controlKeyState & (kbAltShift | kbCtrlShift))) return 0;
    return text::UpperCaseGerman(ch);
}

bool IsAltHotKey(const KeyDownEvent& key, std::uint8_t hot) {
    return hot != 0 && AltHotChar(key) == hot;
}

bool IsHotKeyPress(const KeyDownEvent& key, std::uint8_t hot, const TGroup* owner, bool plainToo) {
    if (hot == 0) return false;
    if (IsAltHotKey(key, hot)) return true;
    // Without plainToo a plain letter counts only in the owner's post-process phase.
    bool plain = plainToo || (owner != nullptr && owner->phase == TGroup::phPostProcess);
    return plain && PlainHotChar(key) == hot;
}
