#include "platform/text/Unicode.h"

#include <utf8proc.h>

#include <array>
#include <cstdint>
#include <vector>

namespace text {
namespace {

utf8proc_int32_t Code(char32_t c) {
    return static_cast<utf8proc_int32_t>(c);
}

// The width of c from utf8proc's tables.
int LookedUpWidth(char32_t c) {
    const utf8proc_category_t category = utf8proc_category(Code(c));
    if (category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME) return 0;
    if (c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF) return 0;
    if (category == UTF8PROC_CATEGORY_CS) return 1;
    return utf8proc_charwidth(Code(c)) >= 2 ? 2 : 1;
}

} // namespace

int CharWidth(char32_t c) {
    // Nothing below U+0300 is wide or joins: the common case needs no table.
    if (c < 0x300) return 1;
    if (c > 0x10FFFF) return 1;
    if (c >= 0x10000) return LookedUpWidth(c);
    // The frame and block glyphs are asked for on every frame: widths of the basic plane are kept
    // once looked up (a byte each, its pages taken only where characters are asked for).
    // Kept as width + 1, so that the zeros of a page never written mean "not looked up yet".
    static std::array<std::uint8_t, 0x10000> known{};
    std::uint8_t& kept = known[c];
    if (kept == 0) kept = static_cast<std::uint8_t>(LookedUpWidth(c) + 1);
    return kept - 1;
}

bool IsLetterOrDigit(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    if (c > 0x10FFFF) return false;
    switch (utf8proc_category(Code(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
        return true;
    default:
        return false;
    }
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    if (c > 0x10FFFF) return c;
    return static_cast<char32_t>(utf8proc_toupper(Code(c)));
}

char32_t ToLower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c > 0x10FFFF) return c;
    return static_cast<char32_t>(utf8proc_tolower(Code(c)));
}

std::u32string Composed(std::u32string_view chars) {
    std::vector<utf8proc_int32_t> buffer;
    for (char32_t c : chars) {
        if (c > 0x10FFFF) return std::u32string(chars);
        buffer.push_back(Code(c));
    }
    const utf8proc_ssize_t length =
        utf8proc_normalize_utf32(buffer.data(), static_cast<utf8proc_ssize_t>(buffer.size()),
                                 static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
    if (length < 0) return std::u32string(chars);
    return std::u32string(buffer.begin(), buffer.begin() + length);
}

} // namespace text
