/*
 * Finds the marked letter of a title and tests key presses against it. HotKey yields the letter
 * upper-cased, the form both tests compare with, or 0, which matches no key. IsHotKeyPress tries
 * the Alt form through IsAltHotKey first and then the plain character. CtrlToArrow is independent
 * of these and looks only at the low byte of a key code.
 */
#include "platform/ui/dialogs/HotKey.h"

#include "platform/dos/DosName.h"
#include "platform/ui/core/TGroup.h"

std::uint8_t HotKey(std::string_view title) {
    auto open = title.find('~');
    if (open == std::string_view::npos || open + 1 >= title.size()) return 0;
    return dos::UpCaseName(static_cast<std::uint8_t>(title[open + 1]));
}

bool IsAltHotKey(const KeyDownEvent& key, std::uint8_t hot) {
    if (hot == 0) return false;
    if (hot >= 'A' && hot <= 'Z') return key.keyCode == AltKey(static_cast<char>(hot));
    // The digits' codes run consecutively in the high byte: '1' gives 0x7800 and '9' gives 0x8000;
    // '0' does not fit the formula.
    if (hot >= '1' && hot <= '9') return key.keyCode == static_cast<std::uint16_t>((0x77 + hot - '0') << 8);
    if (hot == '0') return key.keyCode == kbAlt0;
    // Letters without an Alt scan code (umlauts) keep their character and carry the Alt state.
    return (key.controlKeyState & kbAltShift) != 0 && dos::UpCaseName(key.CharCode()) == hot;
}

bool IsHotKeyPress(const KeyDownEvent& key, std::uint8_t hot, const TGroup* owner, bool plainToo) {
    if (hot == 0) return false;
    if (IsAltHotKey(key, hot)) return true;
    // Alt was dealt with above, so a character still carrying Alt or Ctrl must not count as a
    // plain letter.
    if ((key.controlKeyState & (kbAltShift | kbCtrlShift)) != 0) return false;
    bool plain = plainToo || (owner != nullptr && owner->phase == TGroup::phPostProcess);
    return plain && key.CharCode() != 0 && dos::UpCaseName(key.CharCode()) == hot;
}

std::uint16_t CtrlToArrow(std::uint16_t keyCode) {
    struct WordStarKey {
        std::uint8_t control;
        std::uint16_t arrow;
    };
    static constexpr WordStarKey keys[] = {
        {0x13, kbLeft}, {0x04, kbRight}, {0x05, kbUp},   {0x18, kbDown}, {0x01, kbHome}, {0x06, kbEnd},
        {0x07, kbDel},  {0x16, kbIns},   {0x08, kbBack}, {0x12, kbPgUp}, {0x03, kbPgDn},
    };
    for (const WordStarKey& key : keys)
        if ((keyCode & 0xFF) == key.control) return key.arrow;
    return keyCode;
}
