#include "platform/term/Glyph.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/term/ScreenBuffer.h"

using namespace term;

namespace {

std::string Glyphs(std::u32string_view codes) {
    std::string out;
    for (char32_t c : codes)
        AppendGlyph(out, c);
    return out;
}

} // namespace

// A terminal whose locale is not UTF-8 gets the bytes of its charset and visible stand-ins for
// what it lacks, never the raw bytes of UTF-8; control characters show their PC glyphs everywhere.
TEST(Glyph, EachCharsetGetsItsBytesAndStandInsForTheRest) {
    const struct {
        TerminalCharset charset;
        std::u32string codes;
        std::string shown;
    } cases[] = {
        {TerminalCharset::Utf8, U"ä€中\x1b", "ä€中←"},
        {TerminalCharset::Latin1, U"ä€╔═╗║░▲", "\xE4?+=+|#^"},
        {TerminalCharset::Latin1, {U'中', WideTail, U'x'}, "??x"},
        {TerminalCharset::Latin9, U"€¤ß", "\xA4?\xDF"},
        {TerminalCharset::Ascii, U"aäé\x1b", "a?\x3F<"}, // not ??<, a trigraph
    };
    for (const auto& c : cases) {
        SetTerminalCharset(c.charset);
        EXPECT_EQ(Glyphs(c.codes), c.shown);
        std::size_t size = 0;
        for (char32_t code : c.codes)
            size += GlyphSize(code);
        EXPECT_EQ(size, c.shown.size()) << "GlyphSize agrees with what is written";
    }
    SetTerminalCharset(TerminalCharset::Utf8);
}

TEST(Glyph, TheLocaleNamesTheCharset) {
    const auto of = [](std::string_view locale) { return TerminalCharsetFor(text::CharsetOfLocale(locale)); };
    EXPECT_EQ(of("de_DE.UTF-8"), TerminalCharset::Utf8);
    EXPECT_EQ(of("C.utf8"), TerminalCharset::Utf8);
    EXPECT_EQ(of("C"), TerminalCharset::Utf8);
    EXPECT_EQ(of(""), TerminalCharset::Utf8);
    EXPECT_EQ(of("de_DE.ISO-8859-1"), TerminalCharset::Latin1);
    EXPECT_EQ(of("de_DE.iso885915@euro"), TerminalCharset::Latin9);
    EXPECT_EQ(of("de_DE@euro"), TerminalCharset::Latin9);
    EXPECT_EQ(of("ru_RU.KOI8-R"), TerminalCharset::Ascii);
}
