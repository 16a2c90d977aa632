/*
 * Runs searches and replacements on small texts and checks what is found, what is selected and
 * what the text becomes. The first two tests call FindText and SearchAndSelect directly; the
 * others go through Find, Replace and DoSearchReplace, with a scripted answer for each dialog
 * expected. Find and Replace put the entered texts and options into the globals FindStr,
 * ReplaceStr and EditorFlags, and DoSearchReplace works from those, which is how a search goes on
 * in another editor. The script puts the globals back when it ends, so a test must set them after
 * the script exists.
 */
#include "editor/Search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "SearchDialogScript.h"

using namespace editor_testing;

// The search text is given in UTF-8 whatever the kind of the text, while the expected starts are
// byte offsets. In "Preis 5 € „netto“" the euro sign takes 3 bytes, so the opening quote is at 8 +
// 3 + 1 = 12.
TEST(SearchTest, FindsForwardFromTheCursorWithTheCaseAndWordRules) {
    const struct {
        const char* name;
        std::string text;
        unsigned cursor;
        std::string find;
        std::uint16_t options;
        std::optional<unsigned> expected;
        TextKind kind = TextKind::Dos;
    } cases[] = {
        {"upper case matches lower", "xx ABC", 0, "abc", 0, 3},
        {"mixed case matches", "aBc", 0, "abc", 0, 0},
        {"case sensitive skips other cases", "ABC aBc abc", 0, "abc", efCaseSensitive, 8},
        {"an umlaut matches its other case", "\x8E\x99\x9A", 0, "äöü", 0, 0},
        {"an umlaut keeps its case when asked", "\x8E", 0, "ä", efCaseSensitive, std::nullopt},
        {"what CP437 lacks is nowhere in a DOS text", "5 ? x", 0, "€", 0, std::nullopt},
        {"Linux: what CP437 lacks", "Preis 5 € „netto“", 0, "„NETTO“", 0, 12, TextKind::Linux},
        {"Linux: umlauts match their other case", "ein Äpfel", 0, "äPFEL", 0, 4, TextKind::Linux},
        {"Linux: Greek too", "ΩMEGA", 0, "ωmega", 0, 0, TextKind::Linux},
        {"Linux: the case kept when asked", "Äpfel äpfel", 0, "äpfel", efCaseSensitive, 7, TextKind::Linux},
        {"Linux: never half a character", "e\xCC\x81 e", 0, "e", 0, 4, TextKind::Linux},
        {"Linux: whole words, umlauts are letters", "Grüße grü", 0, "grü", efWholeWordsOnly, 8,
         TextKind::Linux},
        {"Linux: a byte that is not UTF-8", "a\xFC b", 0, "b", 0, 3, TextKind::Linux},
        {"Linux: K (Kelvin) for k", "x \xE2\x84\xAAlein", 0, "klein", 0, 2, TextKind::Linux},
        {"Linux: İ for i, before a plain match", "\xC4\xB0st ist", 0, "ist", 0, 0, TextKind::Linux},
        {"Linux: a plain match before them", "ist \xC4\xB0st", 0, "IST", 0, 0, TextKind::Linux},
        {"Linux: whole words after a part", "Mitte mit", 0, "mit", efWholeWordsOnly, 6, TextKind::Linux},
        {"an umlaut matches itself", "B\x84r", 0, "ä", 0, 1},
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
        // The kind decides how the loaded bytes are read: \x8E is an Ä in a DOS text, whereas a
        // Linux text is read as UTF-8.
        editor.SetKind(c.kind, true);
        editor.MoveTo(c.cursor);
        const std::optional<Occurrence> found = FindText(editor, c.find, c.options);
        // A result without a value means not found, which is different from a find at offset 0.
        // The length is not compared; it can differ from that of the search text, as the Kelvin
        // sign takes 3 bytes where k takes 1.
        EXPECT_EQ(found ? std::optional<unsigned>(found->start) : std::nullopt, c.expected) << c.name;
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
    // Lines below the target leave room to centre it; at the end of the text the scrolling would
    // be limited.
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

namespace {

// Where the cursor "is on the screen" for these view-less texts: an editor whose origin is (10, 3).
TPoint AtOrigin10x3(const TestBuffer& editor) {
    return {editor.curPos.x + 10, editor.curPos.y + 3};
}

/// The text with the cursor as '|' and a selection as '{' ... '}'.
std::string MarkedText(const TestBuffer& editor) {
    std::string text = editor.Text();
    if (editor.HasSelection()) {
        // The end mark goes in first, because inserting at selStart would shift selEnd. The cursor
        // mark is put outside the braces on whichever side the cursor stands.
        text.insert(editor.selEnd, editor.curPtr == editor.selEnd ? "}|" : "}");
        text.insert(editor.selStart, editor.curPtr == editor.selStart ? "|{" : "{");
    } else {
        text.insert(editor.curPtr, "|");
    }
    return text;
}

// What a dialog test needs, in an order that matters: members are destroyed last to first, so the
// script restores the hook and reports unused answers while both editors still live, and the pool
// goes after the texts.
struct Editors {
    PoolScope pool;
    TestBuffer a;
    TestBuffer b;
    ScriptedDialogs dialogs;
    CursorOnScreen OnScreen(const TestBuffer& editor) {
        // The callback keeps a reference and reads the cursor when it is called, so it gives the
        // place after the latest find. The editor must outlive it.
        return [&editor] { return AtOrigin10x3(editor); };
    }
};

} // namespace

TEST(SearchTest, FindTakesTextAndOptionsBackAndSearchingAgainAfterTheLastReportsFailure) {
    Editors e;
    FindStr = "alt";
    EditorFlags = efBackupFiles | efPromptOnReplace | efReplaceAll | efDoReplace;
    ASSERT_TRUE(e.a.Load("abc ABC aBc abc"));
    // The entered options include efDoReplace, which a find has to drop, and lack
    // efPromptOnReplace, which was on before and must therefore be gone afterwards.
    e.dialogs.Find("abc", efCaseSensitive | efReplaceAll | efDoReplace | efBackupFiles);
    Find(e.a, e.OnScreen(e.a));
    ASSERT_EQ(e.dialogs.requests.size(), 1u);
    EXPECT_EQ(e.dialogs.requests[0].first, "alt");
    EXPECT_EQ(e.dialogs.requests[0].options, efBackupFiles | efPromptOnReplace | efReplaceAll | efDoReplace);
    EXPECT_EQ(FindStr, "abc");
    EXPECT_EQ(EditorFlags, efCaseSensitive | efReplaceAll | efBackupFiles) << "a find never replaces";
    EXPECT_EQ(MarkedText(e.a), "{abc}| ABC aBc abc") << "one search, although replace-all is on";

    // This answer is for the second of the next two searches. The first one succeeds, passing over
    // ABC and aBc because the case counts, and must not ask for it.
    e.dialogs.Reply(edSearchFailed, cmOK);
    DoSearchReplace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(MarkedText(e.a), "abc ABC aBc {abc}|");
    DoSearchReplace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(e.dialogs.Codes(), (std::vector<int>{edFind, edSearchFailed}));
    EXPECT_EQ(MarkedText(e.a), "abc ABC aBc {abc}|") << "the cursor stays after a failed search";
}

TEST(SearchTest, ACancelledDialogChangesNothing) {
    Editors e;
    FindStr = "alt";
    ReplaceStr = "neu";
    EditorFlags = efBackupFiles | efPromptOnReplace;
    ASSERT_TRUE(e.a.Load("alt neu x"));
    e.dialogs.Find("x", efCaseSensitive, cmCancel).Replace("x", "y", efReplaceAll, cmCancel);
    Find(e.a, e.OnScreen(e.a));
    Replace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(e.dialogs.Codes(), (std::vector<int>{edFind, edReplace}));
    EXPECT_EQ(FindStr, "alt");
    EXPECT_EQ(ReplaceStr, "neu");
    EXPECT_EQ(EditorFlags, efBackupFiles | efPromptOnReplace);
    // The text does contain the x entered, so a cursor still at the start shows that no search was
    // run.
    EXPECT_EQ(MarkedText(e.a), "|alt neu x");
}

// "plan" contains "an", so the search has to go on after the inserted text; starting inside it
// would find the same two letters for ever. "Mann" becomes "Mplann" because whole words were not
// asked for.
TEST(SearchTest, ReplaceAllWithoutPromptingEndsEvenWhenTheReplacementHoldsTheSearchText) {
    Editors e;
    ASSERT_TRUE(e.a.Load("an Mann an\r\nan"));
    e.dialogs.Replace("an", "plan", efReplaceAll);
    Replace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(e.dialogs.Codes(), (std::vector<int>{edReplace})) << "no message after a replace-all";
    EXPECT_EQ(MarkedText(e.a), "plan Mplann plan\r\nplan|");
    EXPECT_EQ(EditorFlags, efReplaceAll | efDoReplace);
    EXPECT_TRUE(e.a.modified);
}

// Three undo steps arise here: the typed "!", the first two replacements together, and the last
// replacement by itself. Undo takes them back in the opposite order.
TEST(SearchTest, AReplaceAllIsOneUndoStepAfterTheFirstCtrlZTookBackTheLastReplacement) {
    Editors e;
    ASSERT_TRUE(e.a.Load("an Mann an"));
    e.a.MoveTo(2);
    ASSERT_TRUE(e.a.Type("!"));
    e.a.MoveTo(0);
    e.dialogs.Replace("an", "plan", efReplaceAll);
    Replace(e.a, e.OnScreen(e.a));
    ASSERT_EQ(MarkedText(e.a), "plan! Mplann plan|");
    // The text's own record holds the last replacement: it comes back selected.
    e.a.Undo();
    EXPECT_EQ(MarkedText(e.a), "plan! Mplann {an}|");
    // Then the rest of the replace-all at once, the cursor where it was before it.
    e.a.Undo();
    EXPECT_EQ(MarkedText(e.a), "|an! Mann an");
    // The typing made before the replace-all is still a step of its own, and the cursor returns to
    // offset 2, where the "!" was typed.
    e.a.Undo();
    EXPECT_EQ(MarkedText(e.a), "an| Mann an");
    e.a.Redo();
    e.a.Redo();
    e.a.Redo();
    EXPECT_EQ(MarkedText(e.a), "plan! Mplann plan|");
}

// Yes replaces the a of a1, No leaves a2 and goes on to the next line, and Cancel stops at a3,
// which stays selected. The a of a4 is never asked about.
TEST(SearchTest, PromptsAskAtTheCursorAndNoGoesOnWhileEscStops) {
    Editors e;
    ASSERT_TRUE(e.a.Load("a1 a2\r\na3 a4"));
    e.dialogs.Replace("a", "b", efPromptOnReplace | efReplaceAll)
        .Reply(edReplacePrompt, cmYes)
        .Reply(edReplacePrompt, cmNo)
        .Reply(edReplacePrompt, cmCancel);
    Replace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(MarkedText(e.a), "b1 a2\r\n{a}|3 a4");
    ASSERT_EQ(e.dialogs.Codes(),
              (std::vector<int>{edReplace, edReplacePrompt, edReplacePrompt, edReplacePrompt}));
    // The cursor stands after each occurrence: columns 1, 4 and 1 of lines 0, 0 and 1.
    EXPECT_EQ(e.dialogs.requests[1].value, (3u << 16) | 11u);
    EXPECT_EQ(e.dialogs.requests[2].value, (3u << 16) | 14u);
    EXPECT_EQ(e.dialogs.requests[3].value, (4u << 16) | 11u);
}

// Without replace-all one call makes one replacement. Repeating it in the second editor uses the
// same stored texts and options, and then the first editor goes on from its own cursor.
TEST(SearchTest, ReplaceOnceThenSearchAgainGoesOnInAnyEditor) {
    Editors e;
    ASSERT_TRUE(e.a.Load("alt alt"));
    ASSERT_TRUE(e.b.Load("x alt"));
    e.dialogs.Replace("alt", "neu", 0).Reply(edSearchFailed, cmOK);
    Replace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(MarkedText(e.a), "neu| alt");
    DoSearchReplace(e.b, e.OnScreen(e.b));
    EXPECT_EQ(MarkedText(e.b), "x neu|");
    DoSearchReplace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(MarkedText(e.a), "neu neu|");
    DoSearchReplace(e.a, e.OnScreen(e.a));
    EXPECT_EQ(e.dialogs.Codes(), (std::vector<int>{edReplace, edSearchFailed}));
}

// Each replacement needs 4 free bytes for "abcd" but makes the text just 2 longer. With 10 free,
// the space before each try is 10, 8, 6, 4 and then 2, so four fit and the fifth does not.
TEST(SearchTest, AReplacementThatDoesNotFitEndsReplaceAllWithOneMessage) {
    // The replaced text is kept for undo, so a replacement needs room for itself on top of the text.
    const struct {
        const char* name;
        unsigned length;
        int replaced;
    } cases[] = {
        {"a full text takes none", MaxBufLength, 0},
        {"room for four", MaxBufLength - 10, 4},
    };
    for (const auto& c : cases) {
        Editors e;
        std::string text;
        for (int i = 0; i < 10; ++i)
            text += "ab ";
        // The filler holds no "ab", so the ten at the start are the only occurrences.
        text.resize(c.length, 'x');
        ASSERT_TRUE(e.a.Load(text));
        std::string expected = text;
        // Every replacement already made turned "ab " into the five characters "abcd ", so the
        // next "ab" starts at i * 5.
        for (int i = 0; i < c.replaced; ++i)
            expected.replace(static_cast<std::size_t>(i) * 5, 2, "abcd");
        // One edOutOfMemory answer is scripted; a second message would be reported as an
        // unexpected request.
        e.dialogs.Replace("ab", "abcd", efReplaceAll).Reply(edOutOfMemory, cmOK);
        Replace(e.a, e.OnScreen(e.a));
        EXPECT_EQ(e.dialogs.Codes(), (std::vector<int>{edReplace, edOutOfMemory})) << c.name;
        EXPECT_EQ(e.a.Text(), expected) << c.name;
        EXPECT_EQ(e.a.Selected(), "ab") << c.name << ": the occurrence that did not fit";
    }
}
