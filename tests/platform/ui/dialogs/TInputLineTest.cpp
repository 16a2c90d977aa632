#include "platform/ui/dialogs/TInputLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "DialogTestSupport.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"

using namespace dialog_test;

namespace {

std::vector<std::uint8_t> Record(std::string_view text, std::size_t size) {
    std::vector<std::uint8_t> rec(size);
    rec[0] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), rec.begin() + 1);
    return rec;
}

// Passes on what the input line leaves unhandled, as a derived line would see it.
class ProbeLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    void HandleEvent(TEvent& event) override {
        TInputLine::HandleEvent(event);
        if (event.what == evKeyDown && event.keyDown.keyCode != kbEnter)
            passed.push_back(event.keyDown.keyCode);
    }
    std::vector<std::uint16_t> passed;
};

// A dialog at the desktop's top left holding one input line (screen columns 2 .. 2 + width - 1
// of row 3) with the focus, and an OK button that Enter presses.
struct LineDialog {
    LineDialog(std::string_view text, int maxLen, int width = 12) {
        dialog = new TDialog(TRect(0, 0, 30, 8), "Test");
        line = new ProbeLine(TRect(2, 2, 2 + width, 3), maxLen);
        dialog->Insert(line);
        dialog->Insert(new TButton(TRect(2, 5, 12, 7), "O~K~", cmOK, bfDefault));
        line->Select();
        std::vector<std::uint8_t> rec = Record(text, line->DataSize());
        dialog->SetData(rec.data());
    }
    ~LineDialog() { TView::Destroy(dialog); }
    /// Runs the dialog on the keys, then Enter; curPos is the cursor before the Enter.
    std::uint16_t Run(std::string_view keys = "") {
        t.Keys(keys);
        t.Then([this] { curPos = line->CurPos; });
        t.Keys("<Enter>");
        return TProgram::DeskTop->ExecView(dialog);
    }
    std::string Shown() const { return AreaPicture(t.terminal, TRect(2, 3, 2 + line->size.x, 4)); }

    DialogApp t;
    TDialog* dialog;
    ProbeLine* line;
    int curPos = -1;
};

} // namespace

TEST(TInputLine, EditingKeys) {
    struct Case {
        const char* text;
        int maxLen;
        const char* keys;
        const char* expected;
        int curPos;
    };
    // The line takes the focus with its whole text selected and the cursor at the end.
    const Case cases[] = {
        {"abc", 20, "x", "x", 1}, // typing replaces the selection
        {"abc", 20, "<Home>x", "xabc", 1},
        {"abc", 20, "<Left>x", "abxc", 3},
        {"abc", 20, "<Home><Right>x", "axbc", 2},
        {"abc", 20, "<BS>", "", 0}, // Backspace and Del remove the selection
        {"abc", 20, "<Del>", "", 0},
        {"abc", 20, "<End><BS><BS>", "a", 1},
        {"abc", 20, "<Home><Del>", "bc", 0},
        {"abc", 20, "<Home><BS>", "abc", 0},
        {"abc", 20, "<End><Del>", "abc", 3},
        {"abc", 20, "<Home><Ins>xy", "xyc", 2}, // Ins switches to overwriting
        {"abc", 20, "<End><Ins>xy", "abcxy", 5},
        {"abc", 20, "<Ins><Ins><Home>x", "xabc", 1},
        {"", 5, "abcdefg", "abcde", 5}, // no character past MaxLen
        {"abcde", 5, "<Home>x", "abcde", 0},
        {"abcde", 5, "<Home><Ins>z", "zbcde", 1},
        {"abcde", 5, "z", "z", 1},     // a full line still takes typing over its selection
        {"abc", 20, "^A!", "!abc", 1}, // WordStar keys: ^A Home, ^F End, ^S ^D, ^G, ^H
        {"abc", 20, "<Home>^F!", "abc!", 4},
        {"abc", 20, "<Home>^D^G", "ac", 1},
        {"abc", 20, "^S^Hx", "axc", 2},
        {"", 20, "Größe",
         "Gr\x94\xE1"
         "e",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        LineDialog d(c.text, c.maxLen);
        EXPECT_EQ(d.Run(c.keys), cmOK);
        EXPECT_EQ(d.line->Data, c.expected);
        EXPECT_EQ(d.curPos, c.curPos);
        EXPECT_TRUE(d.line->passed.empty());
    }
}

TEST(TInputLine, LeavesWordKeysToDerivedLines) {
    LineDialog d("foo bar", 20);
    EXPECT_EQ(d.Run("<Home><Right><Ctrl-Left><Ctrl-Right>^T"), cmOK);
    EXPECT_EQ(d.line->passed, (std::vector<std::uint16_t>{kbCtrlLeft, kbCtrlRight, CtrlKey('T')}));
    EXPECT_EQ(d.line->Data, "foo bar");
    EXPECT_EQ(d.curPos, 1);
}

TEST(TInputLine, ScrollMarkersShowWhereTextIsCutOff) {
    LineDialog d("0123456789ABCDEF", 20);
    d.t.Then([&] {
        // Selected on focus, the cursor at the end: only the left part is cut off.
        EXPECT_EQ(d.Shown(), "◄6789ABCDEF |\n");
        EXPECT_EQ(d.t.terminal.Cursor().x, 2 + 11);
    });
    d.t.Keys("<Home>");
    d.t.Then([&] {
        EXPECT_EQ(d.Shown(), " 0123456789►|\n");
        EXPECT_EQ(d.t.terminal.Cursor().x, 2 + 1);
    });
    d.t.Keys("<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>");
    d.t.Then([&] { EXPECT_EQ(d.Shown(), "◄123456789A►|\n"); });
    d.Run();
}

TEST(TInputLine, HoldingTheMouseOnAMarkerScrolls) {
    LineDialog d("0123456789ABCDEF", 20);
    d.t.Press(2, 3);
    d.t.terminal.PushWait(2000);
    d.t.Release(2, 3);
    d.t.Then([&] { EXPECT_EQ(d.Shown(), " 0123456789►|\n"); });
    d.Run();
}

TEST(TInputLine, MousePlacesTheCursorAndSelects) {
    struct Case {
        const char* what;
        std::function<void(DialogApp&)> mouse;
        const char* typed;
        const char* expected;
    };
    // "Hallo Welt" starts at screen column 3; index i is at column 3 + i.
    const Case cases[] = {
        {"a click on the unfocused line places the cursor",
         [](DialogApp& t) {
             t.Keys("<Tab>");
             t.Click(8, 3);
         },
         ",", "Hallo, Welt"},
        {"dragging right selects up to the end",
         [](DialogApp& t) {
             t.Press(9, 3);
             t.DragTo(11, 3);
             t.DragTo(17, 3);
             t.Release(17, 3);
         },
         "X", "Hallo X"},
        {"dragging left selects back to the start",
         [](DialogApp& t) {
             t.Press(8, 3);
             t.DragTo(3, 3);
             t.Release(3, 3);
         },
         "Tsch\xC3\xBCss", "Tsch\x81ss Welt"},
        {"a double click selects everything",
         [](DialogApp& t) {
             t.Click(5, 3);
             t.terminal.PushWait(1000);
             t.DoubleClick(5, 3);
         },
         "Z", "Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineDialog d("Hallo Welt", 40, 20);
        c.mouse(d.t);
        EXPECT_EQ(d.Run(c.typed), cmOK);
        EXPECT_EQ(d.line->Data, c.expected);
    }
}

TEST(TInputLine, DataSliceIsALengthByteAndMaxLenBytes) {
    TInputLine line(TRect(0, 0, 10, 1), 5);
    ASSERT_EQ(line.DataSize(), 6u);
    // A length beyond MaxLen in a record is cut to MaxLen.
    std::vector<std::uint8_t> rec = {9, 'a', 'b', 'c', 'd', 'e'};
    line.SetData(rec.data());
    EXPECT_EQ(line.Data, "abcde");
    line.Data = "xy";
    std::vector<std::uint8_t> out(6, 0xEE);
    line.GetData(out.data());
    EXPECT_EQ(out, (std::vector<std::uint8_t>{2, 'x', 'y', 0, 0, 0}));
}

TEST(TInputLine, APasteInsertsItsFirstLine) {
    struct Case {
        const char* text;
        int maxLen;
        const char* keys;
        std::string paste; ///< UTF-8
        const char* expected;
        int curPos;
    };
    const Case cases[] = {
        {"abc", 20, "", "neu\nzweite Zeile", "neu", 3}, // in place of the selection
        {"abc", 20, "<Home>", "x\r\ny", "xabc", 1},
        {"abc", 20, "<Home><Ins>", "xy", "xyabc", 2}, // overwriting does not apply
        {"", 5, "", "abcdefgh", "abcde", 5},          // as much as there is room for
        {"", 20, "",
         "\t\x0cGr\xC3\xBC\xC3\x9F"
         "e",
         "\t\x0cGr\x81\xE1"
         "e",
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paste);
        LineDialog d(c.text, c.maxLen);
        d.t.Keys(c.keys);
        d.t.terminal.PushPaste(c.paste);
        EXPECT_EQ(d.Run(), cmOK);
        EXPECT_EQ(d.line->Data, c.expected);
        EXPECT_EQ(d.curPos, c.curPos);
    }
}

TEST(TInputLine, APasteTellsHowManyCharactersBecameQuestionMarks) {
    LineDialog d("", 20);
    // Only the characters that go in count: the ones past the first line do not.
    d.t.terminal.PushPaste("\xE2\x82\xAC x \xF0\x9F\x98\x80\n\xE2\x82\xAC");
    bool told = false;
    d.t.Then([&] {
        for (int y = 1; y < d.t.terminal.Height(); ++y)
            told |= d.t.terminal.Row(y).find("Codepage 437 wurden durch ?") != std::string::npos &&
                    d.t.terminal.Row(y - 1).find("2 Zeichen ohne Entsprechung in") != std::string::npos;
    });
    d.t.Keys("<Enter>"); // closes the note
    EXPECT_EQ(d.Run(), cmOK);
    EXPECT_TRUE(told);
    EXPECT_EQ(d.line->Data, "? x ?");
}

TEST(TInputLine, ACharacterWithoutACp437FormTypedIsToldAndLeftOut) {
    LineDialog d("", 20);
    d.t.Keys("a€");
    bool told = false;
    d.t.Then([&] {
        for (int y = 0; y < d.t.terminal.Height(); ++y)
            told |= d.t.terminal.Row(y).find("Dieses Zeichen kennt Codepage") != std::string::npos;
    });
    d.t.Keys("<Enter>bc"); // closes the note
    EXPECT_EQ(d.Run(), cmOK);
    EXPECT_TRUE(told);
    EXPECT_EQ(d.line->Data, "abc");
}

// A UTF-8 line takes any character and steps over each whole; a wide one takes two columns.
TEST(TInputLine, AUtf8LineTakesEveryCharacterAndStepsOverEachWhole) {
    const struct {
        const char* keys;
        std::string paste;
        int maxLen;
        std::string data;
        int cursorColumn; ///< in the line, after the keys
    } cases[] = {
        {"€ab<Left><BS>", "", 20, "€b", 1 + 1},
        {"中x<Home><Del>", "", 20, "x", 1 + 0},
        {"a中<Left><Left><Ins>ö", "", 20, "ö中", 1 + 1},
        {"x", "„Zitat“ – ok", 40, "x„Zitat“ – ok", 1 + 13},
        {"", "ü€€€€", 8, "ü€€", 1 + 3}, // 8 bytes of room: no character is cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        LineDialog d("", c.maxLen, 20);
        d.line->utf8 = true;
        d.t.Keys(c.keys);
        if (!c.paste.empty()) d.t.terminal.PushPaste(c.paste);
        int column = -1;
        d.t.Then([&] { column = d.t.terminal.Cursor().x - d.line->origin.x - d.dialog->origin.x; });
        EXPECT_EQ(d.Run(), cmOK);
        EXPECT_EQ(d.line->Data, c.data);
        EXPECT_EQ(column, c.cursorColumn);
    }
}
