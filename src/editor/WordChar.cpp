/*
 * Tests a byte against fixed CP437 ranges, so the host's locale has no influence.
 */
#include "editor/WordChar.h"

bool IsWordChar(std::uint8_t ch) {
    return (ch >= 0x30 && ch <= 0x39) || (ch >= 0x41 && ch <= 0x5A) || ch == 0x5F ||
           (ch >= 0x61 && ch <= 0x7A) || (ch >= 0x80 && ch <= 0x9A) || (ch >= 0xA0 && ch <= 0xA6) ||
           (ch >= 0xE0 && ch <= 0xEE);
}
