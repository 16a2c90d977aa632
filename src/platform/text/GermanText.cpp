/*
 * Converts UTF-8 text to CP437 and upper-cases CP437 bytes one for one, the string version running
 * each byte through the byte version.
 */
#include "platform/text/GermanText.h"

#include "platform/text/Cp437.h"

namespace text {

std::string Cp437Text(std::string_view utf8) {
    return Utf8ToCp437(utf8);
}

std::uint8_t UpperCaseGerman(std::uint8_t c) {
    // 'q' (71h) less 'a' (61h) plus 'A' (41h) gives 51h, 'Q'.
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
    switch (c) {
    case 0x84:
        return 0x8E; // ä
    case 0x94:
        return 0x99; // ö
    case 0x81:
        return 0x9A; // ü
    default:
        return c;
    }
}

std::string UpperCaseGerman(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(UpperCaseGerman(static_cast<std::uint8_t>(c)));
    return upper;
}

} // namespace text
