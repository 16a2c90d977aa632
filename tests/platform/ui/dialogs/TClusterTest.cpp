/*
 * Tests check boxes and radio buttons through a dialog that loads a 16 bit value, takes keys or
 * clicks and hands the value back. ClusterDialog builds the dialog and owns it; Run adds Enter to
 * the queued input, executes the dialog and reads the result. Checks made with Then must be queued
 * before Run, as they look at the screen while the dialog is open. For check boxes the value is a
 * set of bits, one for each item, and for radio buttons it is an index.
 */
#include "platform/ui/dialogs/TCluster.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"

using namespace dialog_test;

namespace {

// A dialog at the desktop's top left whose cluster (screen column 2, row 3 on) has the focus,
// loaded with value; Enter ends it through its OK button.
struct ClusterDialog {
    // The cluster is inserted before it is selected, since it needs an owner to get the focus in.
    // The value is loaded once all controls are in place.
    ClusterDialog(TCluster* aCluster, std::uint16_t value) : cluster(aCluster) {
        dialog = new TDialog(TRect(0, 0, 40, 10), "Test");
        dialog->Insert(cluster);
        dialog->Insert(new TButton(TRect(2, 7, 12, 9), "~O~K", cmOK, bfDefault));
        cluster->Select();
        dialog->SetData(&value);
    }
    // This body runs before the members are destroyed, so the dialog goes while the application
    // still exists.
    ~ClusterDialog() { TView::Destroy(dialog); }
    /// Runs the dialog on the keys and Enter; the value the dialog hands back.
    std::uint16_t Run(std::string_view keys = "") {
        t.Keys(keys);
        t.Keys("<Enter>");
        // Checks that OK ended the dialog, so the value read next is an accepted one.
        EXPECT_EQ(TProgram::DeskTop->ExecView(dialog), cmOK);
        std::uint16_t value = 0;
        dialog->GetData(&value);
        return value;
    }
    // Covers the cluster's full width, so blanks behind the labels are compared too.
    std::string Rows(int count) const {
        return AreaPicture(t.terminal, TRect(2, 3, 2 + cluster->size.x, 3 + count));
    }

    DialogApp t;
    TCluster* cluster;
    TDialog* dialog;
};

TCluster* PrintOptions() {
    return new TCheckBoxes(TRect(2, 2, 31, 6),
                           {"~F~ettdruck", "~K~ursivdruck", "~L~etter Quality", "~Z~eilennummern drucken"});
}

TCluster* PrinterTypes() {
    return new TRadioButtons(TRect(2, 2, 31, 6),
                             {"Ep~s~on LQ", "~I~BM ProPrinter", "~H~P Deskjet/Laserjet", "~A~nderer"});
}

struct ValueCase {
    std::uint16_t start;
    const char* keys;
    std::uint16_t expected;
};

} // namespace

TEST(TCheckBoxes, EachItemFlipsItsOwnBitAndLeavesTheOthers) {
    // A space flips the bit of the current item: 0x0114 with bit 0 flipped is 0x0115, and with bit
    // 2 flipped 0x0110. Bits 4 and 8 belong to no item and survive. The cursor wraps, so Up from
    // the first item reaches the fourth, bit 3 or 0x0008.
    const ValueCase cases[] = {
        {0x0114, " ", 0x0115},
        {0x0114, "<Down><Down> ", 0x0110},
        {0x0000, "<Up> ", 0x0008},
        {0x0000, "k", 0x0002},
        {0x0000, "<Alt-Z>", 0x0008},
        {0xFFFF, "   ", 0xFFFE},
        {0x0000, "<Down><Down><Down><Down> ", 0x0001},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.keys);
        ClusterDialog d(PrintOptions(), c.start);
        EXPECT_EQ(d.Run(c.keys), c.expected);
    }
}

TEST(TCheckBoxes, ShowsOnlyTheBitsOfItsItems) {
    // Bits 2, 4 and 8 are set, but with four items only bit 2 has a box to mark.
    ClusterDialog d(PrintOptions(), 0x0114);
    d.t.Then([&] {
        EXPECT_EQ(d.Rows(4), " [ ] Fettdruck               |\n"
                             " [ ] Kursivdruck             |\n"
                             " [X] Letter Quality          |\n"
                             " [ ] Zeilennummern drucken   |\n");
        // The cursor stands between the brackets, two columns into the cluster.
        EXPECT_EQ(d.t.terminal.Cursor().x, 2 + 2);
        EXPECT_EQ(d.t.terminal.Cursor().y, 3);
    });
    EXPECT_EQ(d.Run(), 0x0114);
}

TEST(TCheckBoxes, ClickTogglesTheItemUnderTheMouseWhenReleasedOnIt) {
    ClusterDialog d(PrintOptions(), 0);
    d.t.Click(10, 4); // Kursivdruck
    d.t.Press(10, 5); // Letter Quality, released on Zeilennummern: nothing
    d.t.DragTo(10, 6);
    d.t.Release(10, 6);
    EXPECT_EQ(d.Run(), 0x0002);
}

TEST(TRadioButtons, TheValueIsTheIndexOfTheMarkedItem) {
    // Moving the cursor marks the item it reaches, with wrapping at both ends. A 5 matches none of
    // the four items: Enter alone hands it back unchanged, and a space replaces it with item 0.
    const ValueCase cases[] = {
        {5, "", 5},  {5, " ", 0},       {0, "<Down><Down>", 2}, {0, "<Up>", 3},
        {0, "h", 2}, {1, "<Alt-A>", 3}, {3, "<Down>", 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.keys);
        ClusterDialog d(PrinterTypes(), c.start);
        EXPECT_EQ(d.Run(c.keys), c.expected);
    }
}

TEST(TRadioButtons, AValueBeyondTheItemsMarksNone) {
    ClusterDialog d(PrinterTypes(), 5);
    d.t.Then([&] {
        EXPECT_EQ(d.Rows(4), " ( ) Epson LQ                |\n"
                             " ( ) IBM ProPrinter          |\n"
                             " ( ) HP Deskjet/Laserjet     |\n"
                             " ( ) Anderer                 |\n");
    });
    // With nothing marked the cursor is on the first item, so Down marks the second.
    d.t.Keys("<Down>");
    d.t.Then(
        [&] { EXPECT_EQ(d.Rows(2), " ( ) Epson LQ                |\n (•) IBM ProPrinter          |\n"); });
    EXPECT_EQ(d.Run(), 1);
}

TEST(TCluster, ItemsBeyondTheRowsFormFurtherColumns) {
    // The cluster is two rows high, so items 0 and 1 fill the first column and items 2 and 3 the
    // second.
    ClusterDialog d(new TCheckBoxes(TRect(2, 2, 30, 4), {"~E~ins", "~Z~wei", "~D~rei", "~V~ier"}), 0);
    d.t.Then([&] { EXPECT_EQ(d.Rows(2), " [ ] Eins  [ ] Drei         |\n [ ] Zwei  [ ] Vier         |\n"); });
    d.t.Keys("<Right> <Left><Down> "); // Drei, then back to Eins and down to Zwei
    d.t.Click(18, 4);                  // Vier
    // Items 2, 1 and 3 were set in that order; item 0 was only passed over, so its bit stays
    // clear.
    EXPECT_EQ(d.Run(), 0x0004 | 0x0002 | 0x0008);
}
