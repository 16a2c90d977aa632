#include "platform/dos/HostText.h"

#include <gtest/gtest.h>

namespace {

TEST(HostText, EveryCp437ByteSurvivesTheWayThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(dos::ToCp437(dos::ToUtf8(all)), all);
}

TEST(HostText, ConvertsTheLettersOfGermanNames) {
    EXPECT_EQ(dos::ToUtf8("\x8E\x99\x9A\x84\x94\x81\xE1"), "ÄÖÜäöüß");
    EXPECT_EQ(dos::ToCp437("Grüße.txt"), "Gr\x81\xE1"
                                         "e.txt");
    EXPECT_EQ(dos::ToUtf8("\xC9\xCD\xBB\xFF"), "╔═╗\u00A0");
}

TEST(HostText, GivesOneQuestionMarkPerCharacterWithoutCp437Form) {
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::ToCp437(c.utf8), c.cp437) << c.utf8;
}

} // namespace
