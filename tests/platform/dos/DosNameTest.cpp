#include "platform/dos/DosName.h"
#include "platform/text/GermanText.h"

#include <gtest/gtest.h>

namespace {

TEST(DosName, MatchesWildcardsAsDosDoes) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "BRIEF.TXT", true},
        {"*.*", "README", true}, // with or without a dot
        {"*.*", ".profile", true},
        {"*.TXT", "brief.txt", true}, // case is ignored
        {"*.TXT", "brief.txt.bak", false},
        {"*.TXT", "a.b.txt", true},
        {"*", "archive.tar.gz", true},
        {"B?IEF.TXT", "BRIEF.TXT", true},
        {"B?IEF.TXT", "BIEF.TXT", false}, // '?' is exactly one character
        {"BRIEF.*", "BRIEF", true},
        {"BRIEF.*", "BRIEFE", false},
        {"*.", "README", true}, // only names without a dot
        {"*.", "BRIEF.TXT", false},
        {"\x9A*.TXT",
         "\x81"
         "bung.txt",
         true}, // Ü* matches übung
        {"*\x99*", "sch\x94n", true},
        {"*a*b*c", "xaxbxbxc", true},
        {"*a*b*c", "xaxbxbxcx", false},
        {"", "X", false},
        // A run of '?' before the dot or at the end may match fewer characters, as in DOS.
        {"BRIEF?.TXT", "BRIEF.TXT", true},
        {"BRIEF?.TXT", "BRIEF1.TXT", true},
        {"BRIEF?.TXT", "BRIEF12.TXT", false},
        {"BRIEF?.TXT", "BRIEF", false},
        {"BRIEF.TX?", "BRIEF.TX", true},
        {"BRIEF.T??", "BRIEF.T", true},
        {"A??", "A", true},
        {"A?C", "AC", false}, // inside the name '?' is still one character
        {"*.???", "README", true},
        {"BRIEF.?", "BRIEFE", false},
        // The exact form of a host character is one character.
        {"??.TXT",
         "\x1A"
         "65E5\x1A\x1A"
         "672C\x1A.txt",
         true},
        {"?URO.TXT",
         "\x1A"
         "20AC\x1Auro.txt",
         true},
        {"EURO.TXT",
         "\x1A"
         "20AC\x1Auro.txt",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::MatchWildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST(DosName, ExactFormsGiveBackTheHostTextAndCountAsOneCharacter) {
    const std::string host = "\xE2\x82\xAC"
                             "uro \xFF\x01 \xC3\xA4.txt"; // €uro, an invalid and a control byte, ä
    const std::string dosText = dos::DosTextOf(host);
    EXPECT_EQ(dosText, "\x1A"
                       "20AC\x1Auro \x1A"
                       "DCFF\x1A\x1A"
                       "1\x1A \x84.txt");
    EXPECT_EQ(dos::HostTextOf(dosText), host);
    EXPECT_EQ(dos::DosTextOf("a\\b?*"), "a\\b?*"); // a path or a pattern keeps its meaning
    EXPECT_EQ(dos::CharLength(dosText, 0), 6u);
    EXPECT_EQ(dos::CharLength(dosText, 6), 1u);
    EXPECT_EQ(dos::HostTextOf("\x1A"
                              "20AC"),
              "\x1A"
              "20AC"); // no closing mark: no exact form
}

TEST(DosName, IgnoresCaseOfAsciiAndUmlautsOnly) {
    EXPECT_TRUE(dos::SameName("\x84rger.txt", "\x8ERGER.TXT"));
    EXPECT_TRUE(dos::SameName("\x94\x81", "\x99\x9A"));
    EXPECT_FALSE(dos::SameName("\x82", "\x90")); // é/É are not folded
    EXPECT_FALSE(dos::SameName("ab", "abc"));
}

TEST(DosName, UpperCasesTextTheGermanWayAndKeepsItsLength) {
    // a-z and ä ö ü change; é, ß, Ä, digits, controls and NUL stay as they are.
    const std::string text("za\x84\x94\x81\x82\xE1\x8E"
                           "9\x01\0~",
                           13);
    EXPECT_EQ(text::UpperCaseGerman(text), std::string("ZA\x8E\x99\x9A\x82\xE1\x8E"
                                                       "9\x01\0~",
                                                       13));
}

TEST(DosName, KnowsDevicesInAnyDirectoryAndWithAnyExtension) {
    const struct {
        const char* path;
        const char* device;
    } cases[] = {
        {"NUL", "NUL"},
        {"lpt1", "LPT1"},
        {"C:\\TEXT\\LPT2.TXT", "LPT2"},
        {"/tmp/com4.x.y", "COM4"},
        {"PRN:", "PRN"},
        {"C:aux", "AUX"},
        {"CON.BAK", "CON"},
        {"LPT4", ""},
        {"NULL", ""},
        {"C:\\NUL\\BRIEF.TXT", ""}, // only the last part counts
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::DeviceName(c.path), c.device) << c.path;
}

} // namespace
