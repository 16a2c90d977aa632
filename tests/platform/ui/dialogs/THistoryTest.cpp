#include "platform/ui/dialogs/THistory.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/ui/dialogs/HistoryList.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TInputLine.h"
#include "platform/ui/dialogs/TLabel.h"

using namespace dialog_test;

namespace {

// History lists live for the whole run, so every test uses lists of its own.
constexpr std::uint8_t findList = 210;

// A find-like dialog at the desktop's top left: the text line at screen row 4 from column 3,
// its ▐↓▌ at columns 32 to 34, OK (default) and Abbruch.
struct HistoryDialog {
    explicit HistoryDialog(std::uint8_t id, int maxLen = 80) {
        dialog = new TDialog(TRect(0, 0, 40, 14), "Suchen");
        line = new TInputLine(TRect(3, 3, 32, 4), maxLen);
        dialog->Insert(line);
        dialog->Insert(new TLabel(TRect(2, 2, 15, 3), "~S~uchtext", line));
        dialog->Insert(new THistory(TRect(32, 3, 35, 4), line, id));
        dialog->Insert(new TButton(TRect(10, 11, 22, 13), "O~K~", cmOK, bfDefault));
        dialog->Insert(new TButton(TRect(22, 11, 34, 13), "Abbruch", cmCancel, bfNormal));
        line->Select();
    }
    ~HistoryDialog() { TView::Destroy(dialog); }
    std::uint16_t Run(DialogApp& t, std::string_view keys) {
        t.Keys(keys);
        return TProgram::DeskTop->ExecView(dialog);
    }

    TDialog* dialog;
    TInputLine* line;
};

} // namespace

TEST(HistoryList, KeepsTheMostRecentFirstWithoutDuplicates) {
    constexpr std::uint8_t id = 200;
    HistoryAdd(id, "eins");
    HistoryAdd(id, "zwei");
    HistoryAdd(id, "");
    HistoryAdd(id, "eins");
    ASSERT_EQ(HistoryCount(id), 2);
    EXPECT_EQ(HistoryStr(id, 0), "eins");
    EXPECT_EQ(HistoryStr(id, 1), "zwei");
    EXPECT_EQ(HistoryStr(id, 2), "");
    EXPECT_EQ(HistoryCount(id + 1), 0);
    for (int i = 0; i < maxHistoryEntries + 5; ++i)
        HistoryAdd(id, std::to_string(i));
    EXPECT_EQ(HistoryCount(id), maxHistoryEntries);
    EXPECT_EQ(HistoryStr(id, 0), std::to_string(maxHistoryEntries + 4));
}

TEST(THistory, TextsConfirmedInOneDialogAreOfferedInAnother) {
    DialogApp t;
    {
        HistoryDialog find(findList);
        EXPECT_EQ(find.Run(t, "alpha<Enter>"), cmOK);
    }
    {
        HistoryDialog find(findList);
        EXPECT_EQ(find.Run(t, "beta<Enter>"), cmOK);
    }
    {
        HistoryDialog cancelled(findList);
        EXPECT_EQ(cancelled.Run(t, "gamma<Esc>"), cmCancel);
    }
    ASSERT_EQ(HistoryCount(findList), 2);

    // Another dialog on the same list: Down opens it with the newest entry offered.
    HistoryDialog replace(findList);
    replace.dialog->title = "Ersetzen";
    t.Keys("<Down>");
    t.Then([&] {
        // The window lies over the line, its scroll bar on the frame beside the ▐↓▌.
        EXPECT_TRUE(AreaIs(t.terminal, TRect(2, 3, 36, 11), R"(
╔═[■]═════════════════════════╗   |
║ beta                        ▲↓▌ |
║ alpha                       ■   |
║                             ▒   |
║                             ▒   |
║                             ▒   |
║                             ▼   |
╚═◄▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓►═╝   |
)"));
        EXPECT_EQ(t.terminal.AttrAt(4, 4), 0x2F); // the offered entry
    });
    t.Keys("<Down><Enter>");
    t.Then([&] { EXPECT_EQ(replace.line->Data, "alpha"); });
    EXPECT_EQ(replace.Run(t, "<Enter>"), cmOK);
    EXPECT_EQ(HistoryStr(findList, 0), "alpha");
}

TEST(THistory, ChoosingFromTheListByKeyAndMouse) {
    constexpr std::uint8_t id = 211;
    HistoryAdd(id, "A:\\ALT.TXT");
    HistoryAdd(id, "C:\\BRIEF.TXT");
    struct Case {
        const char* what;
        std::function<void(DialogApp&)> steps;
        const char* text;
    };
    // The line starts with C:\BRIEF.TXT, the newest entry, so the list offers the one before.
    const Case cases[] = {
        {"Enter takes the offered entry", [](DialogApp& t) { t.Keys("<Down><Enter>"); }, "A:\\ALT.TXT"},
        {"Esc keeps the text", [](DialogApp& t) { t.Keys("<Down><Up><Esc>"); }, "C:\\BRIEF.TXT"},
        {"a click on the arrow opens the list",
         [](DialogApp& t) {
             t.Click(33, 4);
             t.Keys("<Up><Enter>");
         },
         "C:\\BRIEF.TXT"},
        {"a double click takes an entry",
         [](DialogApp& t) {
             t.Keys("^X");
             t.DoubleClick(10, 5);
         },
         "A:\\ALT.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogApp t;
        HistoryDialog d(id);
        d.line->Data = "C:\\BRIEF.TXT";
        c.steps(t);
        t.Then([&] {
            EXPECT_EQ(d.line->Data, c.text);
            EXPECT_EQ(d.dialog->current, d.line);
        });
        EXPECT_EQ(d.Run(t, "<Esc>"), cmCancel);
    }
}

TEST(THistory, AnEntryLongerThanTheLineTakesIsTakenWhole) {
    constexpr std::uint8_t id = 212;
    HistoryAdd(id, "123456789");
    DialogApp t;
    HistoryDialog d(id, 5);
    t.Keys("<Down><Enter>");
    // The entry is a name the line once had; cut, it would name another file.
    t.Then([&] { EXPECT_EQ(d.line->Data, "123456789"); });
    EXPECT_EQ(d.Run(t, "<Esc>"), cmCancel);
}
