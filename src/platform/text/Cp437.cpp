/*
 * Converts text between CP437 bytes and UTF-8 through one table of 256 code points, read forward
 * by index and backward through a map built from it on first use. Incoming text runs through one
 * loop that decodes a sequence, asks a callable for its byte and appends that byte, a mark or
 * nothing. The screen pair writes bytes below 80h as glyphs, while the host pair keeps them ASCII
 * in both directions.
 */
#include "platform/text/Cp437.h"

#include <array>
#include <unordered_map>

namespace text {

// The index is the byte. Only the blank occurs twice, at 00h and at 20h.
const std::array<char32_t, 256> Cp437Glyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8
};

namespace {

const std::array<char32_t, 256>& Glyphs = Cp437Glyphs;

// Inverts the table on the first call and returns the same map afterwards. emplace keeps an entry
// already there and byte 0 is left out, so a blank maps to 20h and not to 00h.
const std::unordered_map<char32_t, std::uint8_t>& ReverseTable() {
    static const auto table = [] {
        std::unordered_map<char32_t, std::uint8_t> t;
        for (int b = 0x20; b < 256; ++b)
            t.emplace(Glyphs[b], static_cast<std::uint8_t>(b));
        // The glyphs of the control bytes, for text pasted from a PC screen.
        for (int b = 1; b < 0x20; ++b)
            t.emplace(Glyphs[b], static_cast<std::uint8_t>(b));
        return t;
    }();
    return table;
}

// One character at the front of bytes; an invalid sequence comes back without a code point and
// with the length of its longest start that could still have become valid (at least one byte).
Utf8Char DecodeSequence(std::string_view bytes) {
    // Length 0 comes back only for empty input, so a loop that drops length bytes from the front
    // always moves on.
    if (bytes.empty()) return {std::nullopt, 0};
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0h and C1h could only start overlong forms of ASCII, so they end in the invalid case below,
    // as do stray continuation bytes and F5h and up.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return {std::nullopt, 1};
    }
    std::size_t k = 1;
    // Each continuation byte adds six bits: C3h A4h gives 3, then 3 * 40h + 24h = E4h, the code
    // point of ä. A byte out of range ends the loop uncounted, so it can still start the next
    // character.
    for (; k < length && k < bytes.size(); ++k) {
        const std::uint8_t next = byte(k);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) break;
        value = (value << 6) | (next & 0x3F);
    }
    // Reached for a wrong byte and for text that ends too early alike.
    if (k < length) return {std::nullopt, k};
    return {value, length};
}

// Converts UTF-8 to CP437 with byteOf; a character it has no byte for, or an invalid sequence,
// becomes mark, or nothing when there is no mark.
template <typename ByteOf>
std::string ToCp437(std::string_view utf8, ByteOf byteOf, std::optional<char> mark) {
    std::string out;
    // Each step takes at least one byte and appends at most one, so this room is enough.
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Char ch = DecodeSequence(utf8);
        utf8.remove_prefix(ch.length);
        const std::optional<std::uint8_t> b = ch.code ? byteOf(*ch.code) : std::nullopt;
        if (b)
            out += static_cast<char>(*b);
        else if (mark)
            out += *mark;
    }
    return out;
}

} // namespace

std::optional<std::uint8_t> UnicodeToCp437(char32_t c) {
    // A line feed stays 0Ah here, while the map leads glyphs such as U+263A to bytes below 20h.
    if (c < 0x20) return static_cast<std::uint8_t>(c);
    // The table holds U+2302 at 7Fh, so the map has no entry for U+007F itself.
    if (c == 0x7F) return 0x7F;
    const auto& t = ReverseTable();
    if (auto it = t.find(c); it != t.end()) return it->second;
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example, U+2591 becomes E2h 96h 91h: four bits in the lead byte, then six in each of
        // the others.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Utf8Char DecodeUtf8(std::string_view bytes) {
    Utf8Char ch = DecodeSequence(bytes);
    // DecodeSequence can report several bytes for a broken sequence: E2h 82h 41h gives length 2
    // there, but 1 here.
    if (!ch.code && !bytes.empty()) ch.length = 1;
    return ch;
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437)
        AppendUtf8(out, Glyphs[static_cast<std::uint8_t>(c)]);
    return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
    return ToCp437(utf8, UnicodeToCp437, std::nullopt);
}

std::string Cp437ToHost(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        const auto b = static_cast<std::uint8_t>(c);
        // 0Ah stays a line feed here, where Cp437ToUtf8 writes its glyph U+25D9.
        AppendUtf8(out, b < 0x80 ? char32_t{b} : Glyphs[b]);
    }
    return out;
}

std::string HostToCp437(std::string_view utf8) {
    // Host text has no glyphs of control bytes: only the upper half stands for characters beyond ASCII.
    const auto byteOf = [](char32_t c) -> std::optional<std::uint8_t> {
        if (c < 0x80) return static_cast<std::uint8_t>(c);
        const std::optional<std::uint8_t> b = UnicodeToCp437(c);
        // U+263A finds byte 01h and U+2302 finds 7Fh, but both are refused and become '?', since
        // Cp437ToHost would turn those bytes into control characters and not back into the glyphs.
        if (b && *b >= 0x80) return b;
        return std::nullopt;
    };
    // A broken sequence gets one mark up to the byte that breaks it: E2h 82h 41h becomes "?A".
    return ToCp437(utf8, byteOf, '?');
}

} // namespace text
