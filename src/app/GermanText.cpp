#include "app/GermanText.h"

#include <cstdint>

#include "platform/term/Cp437.h"

std::string Cp437Text(std::string_view utf8) {
    return term::Utf8ToCp437(utf8);
}

std::string UpperCaseGerman(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        const auto b = static_cast<std::uint8_t>(c);
        std::uint8_t u = b;
        if (b >= 'a' && b <= 'z')
            u = static_cast<std::uint8_t>(b - 'a' + 'A');
        else if (b == 0x84)
            u = 0x8E;
        else if (b == 0x94)
            u = 0x99;
        else if (b == 0x81)
            u = 0x9A;
        c = static_cast<char>(u);
    }
    return upper;
}
