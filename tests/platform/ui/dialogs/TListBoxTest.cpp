/*
 * Runs list boxes inside a modal dialog and checks which item ends up focused, which one is shown
 * at the top and what the screen looks like. Keys, mouse actions and Then checks are queued on the
 * fixture's DialogApp first; they play in that order once Run adds Enter and executes the dialog.
 * Expectations on a state along the way therefore sit in Then, while those on the outcome follow
 * Run. The dialog subclass counts selection broadcasts, and the template lets the plain and the
 * sorted list share one fixture.
 */
#include "platform/ui/dialogs/TListBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "DialogTestSupport.h"
#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"

using namespace dialog_test;

namespace {

// The number in each text is the item's index, so a row in a screen picture shows directly which
// item it holds.
std::vector<std::string> Numbered(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "Eintrag %04d", i);
        items.emplace_back(text);
    }
    return items;
}

// Counts cmListItemSelected broadcasts.
struct ListDialog : TDialog {
    ListDialog() : TDialog(TRect(0, 0, 40, 15), "Liste") {}
    void HandleEvent(TEvent& event) override {
        // Counted before the base class handles the event, so nothing it does to the event can
        // hide a broadcast.
        if (event.what == evBroadcast && event.message.command == cmListItemSelected) ++selected;
        TDialog::HandleEvent(event);
    }
    int selected = 0;
};

// A dialog at the desktop's top left with a list of 10 rows (screen rows 3 to 12, columns 2
// to 19, text from column 3) and its scroll bar in column 20; the list has the focus.
template <class Box = TListBox> struct ListFixture {
    explicit ListFixture(const std::vector<std::string>& items, int numCols = 1, int rows = 10) {
        dialog = new ListDialog;
        // The bar has to exist before the list, whose constructor takes it.
        bar = new TScrollBar(TRect(20, 2, 21, 2 + rows));
        dialog->Insert(bar);
        list = new Box(TRect(2, 2, 20, 2 + rows), numCols, bar);
        dialog->Insert(list);
        dialog->Insert(new TButton(TRect(24, 11, 34, 13), "O~K~", cmOK, bfDefault));
        list->NewList(items);
        // Comes after the last Insert, so that the focus is on the list when the script starts.
        list->Select();
    }
    // The body runs before the member t is destroyed, so the dialog goes while its application
    // still exists.
    ~ListFixture() { TView::Destroy(dialog); }
    /// Runs the dialog on the keys and Enter.
    void Run(std::string_view keys = "") {
        t.Keys(keys);
        // The focused list leaves Enter to the default button, which ends the dialog with cmOK.
        t.Keys("<Enter>");
        EXPECT_EQ(TProgram::DeskTop->ExecView(dialog), cmOK);
    }
    std::string Rows(int first, int count) const {
        return AreaPicture(t.terminal, TRect(2, first, 21, first + count));
    }

    DialogApp t;
    ListDialog* dialog;
    TScrollBar* bar;
    Box* list;
};

} // namespace

TEST(TListBox, KeysMoveTheFocusThroughAThousandItems) {
    struct Case {
        const char* keys;
        int focused;
        int topItem;
    };
    // The view scrolls only as far as the focused item requires. Twelve times Down gives top 12 -
    // 10 + 1 = 3; two PgDn reach item 20 with top 11, and PgUp back to 10 then makes 10 the top.
    const Case cases[] = {
        {"<Down>", 1, 0},
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>", 12, 3},
        {"<Up>", 0, 0},
        {"<PgDn>", 10, 1},
        {"<PgDn><PgDn><PgUp>", 10, 10},
        {"<Down><Down><End>", 9, 0}, // End and Home: last and first visible item
        {"<Ctrl-PgDn>", 999, 990},
        {"<Ctrl-PgDn><Down><PgDn>", 999, 990},
        {"<Ctrl-PgDn><Home>", 990, 990},
        {"<Ctrl-PgDn><Ctrl-PgUp>", 0, 0},
        {"^X^X^X^E", 2, 0}, // WordStar keys stand for the arrows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ListFixture<> f(Numbered(1000));
        f.Run(c.keys);
        EXPECT_EQ(f.list->focused, c.focused);
        EXPECT_EQ(f.list->topItem, c.topItem);
        // The bar follows the focused item, not the top one.
        EXPECT_EQ(f.bar->value, c.focused);
        TListBoxRec rec;
        f.list->GetData(&rec);
        EXPECT_EQ(rec.selection, c.focused);
    }
}

TEST(TListBox, ShowsTheItemsFromTheTopItemWithTheFocusedOneHighlighted) {
    ListFixture<> f(Numbered(1000));
    f.t.Keys("<Ctrl-PgDn><Up>");
    f.t.Then([&] {
        EXPECT_EQ(f.Rows(3, 10), " Eintrag 0990     ▲|\n"
                                 " Eintrag 0991     ▒|\n"
                                 " Eintrag 0992     ▒|\n"
                                 " Eintrag 0993     ▒|\n"
                                 " Eintrag 0994     ▒|\n"
                                 " Eintrag 0995     ▒|\n"
                                 " Eintrag 0996     ▒|\n"
                                 " Eintrag 0997     ▒|\n"
                                 " Eintrag 0998     ■|\n"
                                 " Eintrag 0999     ▼|\n");
        // Item 998 with 990 at the top is on screen row 3 + 8 = 11.
        EXPECT_EQ(f.t.terminal.AttrAt(5, 11), 0x2F); // focused
        EXPECT_EQ(f.t.terminal.AttrAt(5, 12), 0x30); // normal
    });
    f.Run();
}

TEST(TListBox, WheelAndScrollBarMoveTheFocus) {
    ListFixture<> f(Numbered(1000));
    // One wheel step over the list moves the focus by three items: 0 to 6 in two steps, then back
    // to 3. The arrow and the wheel over the bar add four more, giving 7.
    f.t.Wheel(8, 5, false);
    f.t.Wheel(8, 5, false);
    f.t.Then([&] { EXPECT_EQ(f.list->focused, 6); });
    f.t.Wheel(8, 5, true);
    f.t.Then([&] { EXPECT_EQ(f.list->focused, 3); });
    f.t.Click(20, 12);       // the scroll bar's down arrow
    f.t.Wheel(20, 7, false); // the wheel over the scroll bar
    f.Run();
    EXPECT_EQ(f.list->focused, 7);
}

TEST(TListBox, ClickFocusesAndDoubleClickSelects) {
    ListFixture<> f(Numbered(1000));
    f.t.Click(8, 7);
    f.t.Then([&] {
        EXPECT_EQ(f.list->focused, 4);
        EXPECT_EQ(f.dialog->selected, 0);
    });
    // Keeps the single click apart from the double click that follows. Row 9 is item 9 - 3 = 6;
    // the double click and Space make one broadcast each.
    f.t.terminal.PushWait(1000);
    f.t.DoubleClick(8, 9);
    f.t.Keys(" "); // Space selects too
    f.Run();
    EXPECT_EQ(f.list->focused, 6);
    EXPECT_EQ(f.dialog->selected, 2);
}

TEST(TListBox, ClickBelowTheLastItemChangesNothing) {
    ListFixture<> f(Numbered(3));
    f.t.Keys("<Down>");
    // Row 9 would be item 6, but the list ends at item 2.
    f.t.Click(8, 9);
    f.Run();
    EXPECT_EQ(f.list->focused, 1);
}

TEST(TListBox, DataSliceCarriesTheListAndTheSelection) {
    ListFixture<> f(Numbered(3));
    const std::vector<std::string> items = Numbered(1000);
    TListBoxRec in{&items, 500};
    f.list->SetData(&in);
    EXPECT_EQ(f.list->range, 1000);
    EXPECT_EQ(f.list->focused, 500);
    // Item 500 lands on the last of the ten rows: 500 - 10 + 1 = 491.
    EXPECT_EQ(f.list->topItem, 491);
    // No list in the record keeps the one shown.
    TListBoxRec selectionOnly{nullptr, 7};
    f.list->SetData(&selectionOnly);
    EXPECT_EQ(f.list->range, 1000);
    f.Run("<Down>");
    // The pointer is set beforehand and must still be the same after GetData; only the selection
    // changes, from 7 to 8 by Down.
    TListBoxRec out{&items, 0};
    f.list->GetData(&out);
    EXPECT_EQ(out.items, &items);
    EXPECT_EQ(out.selection, 8);
}

TEST(TListBox, SeveralColumnsShareTheRowsAndArrowsCrossThem) {
    std::vector<std::string> letters;
    for (char c = 'a'; c <= 't'; ++c)
        letters.emplace_back(1, c);
    ListFixture<> f(letters, 2, 4);
    // Right moves by one column of four rows, 0 to 4, and Down goes on to 5.
    f.t.Keys("<Right><Down>");
    f.t.Then([&] {
        EXPECT_EQ(f.Rows(3, 4), " a       │ e      ▲|\n"
                                " b       │ f      ■|\n"
                                " c       │ g      ▒|\n"
                                " d       │ h      ▼|\n");
        EXPECT_EQ(f.list->focused, 5);
    });
    // Left returns to 1, and PgDn adds the eight visible items, giving 9. The top moves by a whole
    // column to 4, so that items 4 to 11 are shown.
    f.t.Keys("<Left><PgDn>");
    f.Run();
    EXPECT_EQ(f.list->focused, 9);
    EXPECT_EQ(f.list->topItem, 4);
}

TEST(TSortedListBox, TypedLettersJumpToTheFirstItemWithThatPrefix) {
    struct Case {
        const char* keys;
        const char* focused;
    };
    // The typed prefix grows with each matching letter and Backspace shortens it: "briefe" finds
    // BRIEFE.DOC, two steps back leave "brie", which finds brief.txt again, and the x is ignored.
    const Case cases[] = {
        {"b", "brief.txt"},
        {"bri", "brief.txt"},
        {"BRIEFE", "BRIEFE.DOC"},
        {"briq", "brief.txt"}, // a letter no item continues with is ignored
        {"briefe<BS><BS>x", "brief.txt"},
        {"c", "config.sys"},
        {"<Down>a", "Autoexec.bat"},
        {"\xC3\xBC", "\x9A"
                     "bersicht.txt"}, // ü finds Ü
    };
    // Given unsorted on purpose. The literal is split after \x9A because the b and e that follow
    // are hex digits and would be read as part of the escape.
    const std::vector<std::string> files = {"config.sys", "brief.txt",
                                            "\x9A"
                                            "bersicht.txt",
                                            "BRIEFE.DOC", "Autoexec.bat"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ListFixture<TSortedListBox> f(files);
        f.Run(c.keys);
        // Compared by text, since sorting changes the indexes.
        EXPECT_EQ(f.list->List()[static_cast<std::size_t>(f.list->focused)], c.focused);
    }
}

TEST(TSortedListBox, KeepsItsItemsInAlphabeticalOrderRegardlessOfCase) {
    ListFixture<TSortedListBox> f({"config.sys", "brief.txt", "BRIEFE.DOC", "Autoexec.bat"});
    // A plain byte comparison would put BRIEFE.DOC ahead of brief.txt. Without regard to case the
    // first five letters are equal, and the dot sorts before the E.
    EXPECT_EQ(f.list->List(),
              (std::vector<std::string>{"Autoexec.bat", "brief.txt", "BRIEFE.DOC", "config.sys"}));
}
