/*
 * Maps a WordStar control character to its cursor key by searching a small table for the low byte
 * of the key code, so the scan code plays no part.
 */
#include "platform/ui/dialogs/CtrlToArrow.h"

#include "platform/ui/core/Event.h"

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
