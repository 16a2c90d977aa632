/*
 * Tests the conversion between CP437 bytes and Unicode in both directions, for single characters
 * and for whole strings. Two pairs of string functions follow different rules for what has no
 * CP437 form: Utf8ToCp437 drops it, while HostToCp437 leaves a question mark. Byte 0 does not
 * survive the round trip as text because it is shown as a blank, so the round-trip loops begin at
 * 1.
 */
#include "platform/text/Cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace text;

TEST(Cp437, EveryByteHasAPrintableGlyphThatMapsBack) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        char32_t c = Cp437ToUnicode(static_cast<std::uint8_t>(b));
        // Nothing drawn may reach the terminal as a control character.
        EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F));
        // Byte 0 shares its glyph with the space, byte 0x20. It must stay out of the set, or the
        // space would later count as used twice, and the way back could not return 0.
        if (b == 0) {
            EXPECT_EQ(c, U' ');
            continue;
        }
        EXPECT_TRUE(seen.insert(c).second) << "glyph used twice";
        EXPECT_EQ(UnicodeToCp437(c), std::optional<std::uint8_t>(static_cast<std::uint8_t>(b)));
    }
}

TEST(Cp437, GlyphsOfTheBytesThatMatter) {
    const std::vector<std::pair<std::uint8_t, char32_t>> glyphs = {
        {0x0F, U'☼'}, {0x15, U'§'}, {0x1B, U'←'}, {0x7F, U'⌂'}, {0x81, U'ü'}, {0x84, U'ä'}, {0x8E, U'Ä'},
        {0x94, U'ö'}, {0x99, U'Ö'}, {0x9A, U'Ü'}, {0xE1, U'ß'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'},
        {0xC9, U'╔'}, {0xCD, U'═'}, {0xBC, U'╝'}, {0xDB, U'█'}, {0xF0, U'≡'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (auto [b, c] : glyphs)
        EXPECT_EQ(Cp437ToUnicode(b), c) << int(b);
}

TEST(Cp437, TextRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::string utf8 = Cp437ToUtf8(all);
    // The input contains byte 0x1B, but it comes out as the arrow ←, so no escape character gets
    // into the text.
    EXPECT_EQ(utf8.find('\x1b'), std::string::npos);
    EXPECT_EQ(Utf8ToCp437(utf8), all);
    EXPECT_EQ(Cp437ToUtf8("Gr\201\341e"), "Grüße");
    EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(Cp437, Utf8ToCp437DropsWhatItCannotUse) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp437;
    };
    // Malformed bytes vanish without taking a valid neighbour along: in C3 followed by x, the x is
    // no continuation byte and is kept. Blanks around dropped characters stay, which is why the
    // euro line ends in two of them.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"control bytes pass", "a\tb\r\n", "a\tb\r\n"},
        {"umlauts", "Müße", "M\201\341e"},
        {"missing from CP437", "1€ ≠ ✓", "1  "},
        {"four-byte character", "x\xF0\x9F\x98\x80y", "xy"},
        {"lone continuation bytes", "\x80x\xBF", "x"},
        {"lead byte without continuation", "\xC3x", "x"},
        {"overlong slash", "\xC0\xAF\xE0\x80\xAFx", "x"},
        {"surrogate", "\xED\xA0\x80x", "x"},
        {"above U+10FFFF", "\xF4\x90\x80\x80x", "x"},
        {"cut off at the end", "x\xE2\x95", "x"},
        {"bytes F5 to FF", "\xF5\xFE\xFFx", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437);
    }
}

TEST(Cp437, Utf8EncodingBoundaries) {
    // The values sit on both sides of each change in length: 0x7F takes one byte and 0x80 two,
    // 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four. 0xD7FF and 0xE000 enclose the
    // surrogates, which UTF-8 does not encode.
    for (char32_t c : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string bytes;
        AppendUtf8(bytes, c);
        std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        EXPECT_EQ(bytes.size(), length) << std::hex << std::uint32_t(c);
        // The z behind the character shows that decoding stops at the character's own end.
        Utf8Char decoded = DecodeUtf8(bytes + "z");
        EXPECT_EQ(decoded.code, std::optional<char32_t>(c)) << std::hex << std::uint32_t(c);
        EXPECT_EQ(decoded.length, length);
    }
    // Empty text has length 0, so a loop that advances by the length has to check for the end
    // itself. A cut-off sequence has length 1, which steps over its first byte only.
    EXPECT_EQ(DecodeUtf8("").length, 0u);
    EXPECT_EQ(DecodeUtf8("\xE2\x95").length, 1u);
}

TEST(HostText, EveryCp437ByteSurvivesTheWayThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    // Byte 0x01 cannot travel as its glyph ☺ here, as it does in Cp437ToUtf8, because HostToCp437
    // turns that glyph into a question mark.
    EXPECT_EQ(HostToCp437(Cp437ToHost(all)), all);
}

TEST(HostText, ConvertsTheLettersOfGermanNames) {
    EXPECT_EQ(Cp437ToHost("\x8E\x99\x9A\x84\x94\x81\xE1"), "ÄÖÜäöüß");
    // The literal is split because a hex escape takes in all hex digits after it, and the e would
    // become part of \xE1.
    EXPECT_EQ(HostToCp437("Grüße.txt"), "Gr\x81\xE1"
                                        "e.txt");
    EXPECT_EQ(Cp437ToHost("\xC9\xCD\xBB\xFF"), "╔═╗\u00A0");
}

TEST(HostText, GivesOneQuestionMarkPerCharacterWithoutCp437Form) {
    // The start of a valid sequence counts as one character, so E2 82 before z costs one mark. C0
    // can begin no character and ED cannot be followed by A0, so in those sequences each byte
    // costs a mark of its own.
    const struct {
        const char* utf8;
        const char* cp437;
    } cases[] = {
        {"a€b", "a?b"},              // no CP437 form
        {"x😀y", "x?y"},              // four bytes, one character
        {"bad\xFF.txt", "bad?.txt"}, // not UTF-8 at all
        {"\xC3", "?"},               // cut off at the end
        {"\xE2\x82z", "?z"},         // cut off inside: one character lost, not two
        {"\xC0\xAF", "??"},          // overlong form of '/'
        {"\xED\xA0\x80", "???"},     // a surrogate
        {"\u263A\u2302", "??"},      // glyphs of control bytes never become control bytes in a name
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostToCp437(c.utf8), c.cp437) << c.utf8;
}
