/*
 * Converts text between CP437 and UTF-8 through one table of the upper 128 bytes; bytes below 80h
 * pass unchanged both ways. Towards UTF-8 the byte indexes the table directly. Towards CP437 each
 * decoded character is searched for in a copy of the table sorted by code point. What has no CP437
 * byte turns into '?', so that direction can lose text.
 */
#include "platform/dos/HostText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace dos {

namespace {

// Unicode code points of the CP437 bytes 80h..FFh.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

using Reverse = std::array<std::pair<char32_t, std::uint8_t>, 128>;

// The upper half sorted by code point, for the way back.
const Reverse& ReverseTable() {
    // Built on the first call and then shared; the language makes this initialization run once
    // even with several threads.
    static const Reverse table = [] {
        Reverse t{};
        for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
            t[i] = {kUpperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
        // Pairs compare by code point first, which is the order the binary search in ToCp437
        // relies on.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

// Three bytes are enough because every table entry lies below 10000h: 2592h gives E2 96 92.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one character at text[i]; returns its length and sets c, or sets c to ~0 for an
// invalid sequence, whose longest valid-looking start is skipped as one unit.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    // Set before any check, so each early or incomplete exit already reports an invalid sequence.
    c = ~char32_t{0};
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // Narrowing this range after E0, ED, F0 and F4 rejects overlong forms, surrogates and values
    // above 10FFFFh.
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte or an impossible lead counts as one unit, so the caller still
        // moves forward.
        return 1;
    }
    std::size_t k = 1;
    for (; k < length && i + k < text.size(); ++k) {
        const std::uint8_t next = byte(i + k);
        const std::uint8_t lo = k == 1 ? low : 0x80, hi = k == 1 ? high : 0xBF;
        if (next < lo || next > hi) break;
        value = (value << 6) | (next & 0x3F);
    }
    // The byte that broke the sequence is not counted and is decoded afresh: E2 82 41 returns 2,
    // then 41h is read as 'A', giving "?A".
    if (k == length) c = value;
    return k;
}

} // namespace

std::string ToCp437(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const Reverse& reverse = ReverseTable();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        i += DecodeUtf8(utf8, i, c);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // The 0 sorts before any byte paired with c, so the search lands on c's entry if there is
        // one: E9h finds byte 82h. The invalid mark ~0 is above every entry and ends in '?'.
        auto it = std::lower_bound(reverse.begin(), reverse.end(), std::pair<char32_t, std::uint8_t>{c, 0});
        out += it != reverse.end() && it->first == c ? static_cast<char>(it->second) : '?';
    }
    return out;
}

std::string ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        // Where char is signed, bytes from 80h up would be negative and spoil both the comparison
        // and the index.
        const auto b = static_cast<std::uint8_t>(ch);
        AppendUtf8(out, b < 0x80 ? char32_t{b} : kUpperHalf[b - 0x80]);
    }
    return out;
}

} // namespace dos
