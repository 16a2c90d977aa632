#include "editor/Search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EditorTestSupport.h"

using namespace editor_testing;

TEST(SearchTest, FindsForwardFromTheCursorWithTheCaseAndWordRules) {
    const struct {
        const char* name;
        std::string text;
        unsigned cursor;
        std::string find;
        std::uint16_t options;
        std::optional<unsigned> expected;
    } cases[] = {
        {"upper case matches lower", "xx ABC", 0, "abc", 0, 3},
        {"mixed case matches", "aBc", 0, "abc", 0, 0},
        {"case sensitive skips other cases", "ABC aBc abc", 0, "abc", efCaseSensitive, 8},
        {"umlauts keep their case", "\x8E", 0, "\x84", 0, std::nullopt},
        {"an umlaut matches itself", "B\x84r", 0, "\x84", 0, 1},
        {"from the cursor on", "abc abc", 1, "abc", 0, 4},
        {"no wrap to the start", "abc abc", 5, "abc", 0, std::nullopt},
        {"at the very end", "abc", 0, "c", 0, 2},
        {"whole words: not inside a word", "Mann an", 0, "an", efWholeWordsOnly, 5},
        {"whole words: an umlaut is a word character", "an\x84", 0, "an", efWholeWordsOnly, std::nullopt},
        {"whole words: at text start and end", "an", 0, "an", efWholeWordsOnly, 0},
        {"whole words: the character before the cursor counts", "xan an", 1, "an", efWholeWordsOnly, 4},
        {"whole words: overlapping tries", "aaa aa", 0, "aa", efWholeWordsOnly, 4},
        {"across a line end", "ab\r\ncd", 0, "b\r\nc", 0, 1},
        {"an empty text is never found", "abc", 0, "", 0, std::nullopt},
    };
    PoolScope pool;
    for (const auto& c : cases) {
        TestBuffer editor;
        ASSERT_TRUE(editor.Load(c.text));
        editor.MoveTo(c.cursor);
        EXPECT_EQ(FindText(editor, c.find, c.options), c.expected) << c.name;
    }
}

TEST(SearchTest, AFoundTextIsSelectedWithTheCursorAfterItAndScrolledIntoView) {
    PoolScope pool;
    TestBuffer editor;
    editor.height = 5;
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "Zeile\r\n";
    text += "Ziel\r\n";
    for (int i = 0; i < 10; ++i)
        text += "Zeile\r\n";
    ASSERT_TRUE(editor.Load(text));
    ASSERT_TRUE(SearchAndSelect(editor, "ziel", 0));
    EXPECT_EQ(editor.Selected(), "Ziel");
    EXPECT_EQ(editor.curPtr, editor.selEnd);
    EXPECT_EQ(editor.delta.y, 30 - 5 / 2) << "centred, the cursor was off the screen";
    // The cursor stands after the find: searching again finds nothing more and changes nothing.
    EXPECT_FALSE(SearchAndSelect(editor, "ziel", 0));
    EXPECT_EQ(editor.Selected(), "Ziel");
}
