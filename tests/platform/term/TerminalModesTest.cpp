// The answers of a terminal to the questions about its modes, picked out of what it sends, and the
// bytes that give the modes back as they were found.
#include <gtest/gtest.h>

#include "platform/term/InputModes.h"
#include "platform/term/TerminalModes.h"

namespace {

TEST(ModeAnswers, PicksTheAnswersOutOfTypedKeysInAnyPieces) {
    const std::string sent = "a\x1b[?1036;1$y\x1b[A\x1b[?1039;2$y\x1b[?66;0$y\x1b[?2004;3$y\x1bP1$r5 q\x1b\\"
                             "\x1b"
                             "b\x1b[?64;1;2c";
    // Byte by byte as from a slow line, and all at once.
    for (const std::size_t piece : {std::size_t{1}, sent.size()}) {
        term::ModeAnswers answers;
        for (std::size_t at = 0; at < sent.size(); at += piece) {
            EXPECT_FALSE(answers.Complete());
            answers.Feed(std::string_view(sent).substr(at, piece));
        }
        EXPECT_TRUE(answers.Complete());
        EXPECT_EQ(answers.Found().set, (std::map<int, bool>{{1036, true}, {1039, false}, {2004, true}}));
        EXPECT_EQ(answers.Found().cursorStyle, 5);
        EXPECT_EQ(answers.TakeRest(), "a\x1b[A\x1b"
                                      "b");
        EXPECT_EQ(answers.TakeRest(), "");
    }
}

TEST(ModeAnswers, ATerminalThatAnswersNothingGivesEveryByteBack) {
    term::ModeAnswers answers;
    answers.Feed("\x1bP$q q\x1b\\x\x1b");
    EXPECT_FALSE(answers.Complete());
    EXPECT_TRUE(answers.Found().set.empty());
    EXPECT_FALSE(answers.Found().cursorStyle);
    EXPECT_EQ(answers.TakeRest(), "\x1bP$q q\x1b\\x\x1b");
}

TEST(InputModes, GoingOffGivesEachModeBackAsFoundAndSwitchesOffTheUnanswered) {
    term::FoundModes before;
    before.set = {{1036, true}, {2004, false}, {1, true}, {66, false}};
    const term::InputModes modes = term::InputModesFor("\x1b[?1h\x1b=", "\x1b[?1l\x1b>", true, before);
    EXPECT_EQ(modes.on, "\x1b[?1h\x1b=\x1b[?1002h\x1b[?1006h\x1b[?2004h\x1b[?1036h\x1b[?1039h");
    EXPECT_EQ(modes.off, "\x1b[?1039l\x1b[?1036h\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1l\x1b>\x1b[?1h");
    EXPECT_EQ(term::InputModesFor("", "", false, {}).off, "\x1b[?1039l\x1b[?1036l\x1b[?2004l");
}

} // namespace
