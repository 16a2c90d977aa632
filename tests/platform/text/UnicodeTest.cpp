/*
 * Checks how many terminal columns a character takes, and how letters beyond ASCII are recognised
 * and change case.
 */
#include "platform/text/Unicode.h"

#include <gtest/gtest.h>

using namespace text;

TEST(Unicode, WidthsOnATerminal) {
    struct Case {
        char32_t c;
        int width;
    };
    // A combining accent and the zero-width joiner take no column, CJK, emoji and fullwidth
    // letters take two, and even the escape character counts as one.
    const Case cases[] = {
        {U'a', 1},   {U'ä', 1},  {U'€', 1},  {U'„', 1},    {U'–', 1},    {0x0301, 0},
        {0x200D, 0}, {U'中', 2}, {U'한', 2}, {0x1F600, 2}, {U'\x1b', 1}, {0xFF21, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharWidth(c.c), c.width) << std::hex << static_cast<unsigned>(c.c);
}

TEST(Unicode, LettersAndSimpleCaseMapping) {
    EXPECT_EQ(ToUpper(U'ä'), U'Ä');
    EXPECT_EQ(ToLower(U'Ö'), U'ö');
    EXPECT_EQ(ToLower(U'ẞ'), U'ß');
    EXPECT_EQ(ToUpper(U'ω'), U'Ω');
    EXPECT_TRUE(IsLetterOrDigit(U'ü'));
    EXPECT_TRUE(IsLetterOrDigit(U'7'));
    EXPECT_FALSE(IsLetterOrDigit(U'„'));
    EXPECT_FALSE(IsLetterOrDigit(U' '));
}
