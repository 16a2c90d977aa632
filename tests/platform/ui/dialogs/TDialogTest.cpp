#include "platform/ui/dialogs/TDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "DialogTestSupport.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TCluster.h"
#include "platform/ui/dialogs/TInputLine.h"
#include "platform/ui/dialogs/TLabel.h"
#include "platform/ui/dialogs/TStaticText.h"

using namespace dialog_test;

namespace {

// A search dialog at the desktop's top left (screen row = dialog row + 1): a text line with its
// label, two check boxes with theirs, OK (default) and Abbruch. The line has the focus.
struct SearchDialog {
    SearchDialog() {
        dialog = new TDialog(TRect(0, 0, 40, 12), "Suchen");
        line = new TInputLine(TRect(3, 3, 32, 4), 80);
        dialog->Insert(line);
        nameLabel = new TLabel(TRect(2, 2, 15, 3), "~S~uchtext", line);
        dialog->Insert(nameLabel);
        checks =
            new TCheckBoxes(TRect(3, 6, 35, 8), {"~G~ro\xE1/klein unterscheiden", "Nur ganze ~W~\x94rter"});
        dialog->Insert(checks);
        dialog->Insert(new TLabel(TRect(2, 5, 15, 6), "O~p~tionen", checks));
        ok = new TButton(TRect(10, 9, 22, 11), "O~K~", cmOK, bfDefault);
        dialog->Insert(ok);
        cancel = new TButton(TRect(22, 9, 34, 11), "Abbruch", cmCancel, bfNormal);
        dialog->Insert(cancel);
        line->Select();
    }
    ~SearchDialog() { TView::Destroy(dialog); }
    std::uint16_t Run(std::string_view keys) {
        t.Keys(keys);
        return TProgram::DeskTop->ExecView(dialog);
    }
    /// Notes the current control at this point of the script.
    void NoteCurrent(std::vector<TView*>& seen) {
        t.Then([this, &seen] { seen.push_back(dialog->current); });
    }

    DialogApp t;
    TDialog* dialog;
    TInputLine* line;
    TLabel* nameLabel;
    TCheckBoxes* checks;
    TButton* ok;
    TButton* cancel;
};

} // namespace

TEST(TDialog, TabAndShiftTabVisitTheControlsInInsertionOrder) {
    SearchDialog d;
    std::vector<TView*> seen;
    for (int i = 0; i < 4; ++i) {
        d.t.Keys("<Tab>");
        d.NoteCurrent(seen);
    }
    for (int i = 0; i < 2; ++i) {
        d.t.Keys("<Shift-Tab>");
        d.NoteCurrent(seen);
    }
    EXPECT_EQ(d.Run("<Esc>"), cmCancel);
    EXPECT_EQ(seen, (std::vector<TView*>{d.checks, d.ok, d.cancel, d.line, d.cancel, d.ok}));
}

TEST(TDialog, EscCancelsAndEnterPressesTheDefaultButton) {
    struct Case {
        const char* keys;
        std::uint16_t result;
    };
    const Case cases[] = {
        {"<Esc>", cmCancel},
        {"abc<Enter>", cmOK},
        {"<Tab><Tab><Tab><Enter>", cmCancel},  // a focused button is the default meanwhile
        {"<Tab><Tab><Tab><Tab><Enter>", cmOK}, // and gives the role back when it loses the focus
        {"<Tab> <Enter>", cmOK},               // Space on the check boxes toggles, Enter still ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SearchDialog d;
        EXPECT_EQ(d.Run(c.keys), c.result);
    }
}

TEST(TDialog, HotLettersFocusOrPressControls) {
    struct Case {
        const char* keys;
        std::uint16_t checks;
        const char* text;
    };
    // Alt works from anywhere; a plain letter only where the focused control does not take it.
    const Case cases[] = {
        {"<Alt-G><Esc>", 1, ""},          // toggles the check box and focuses the group
        {"g<Alt-W><Esc>", 2, "g"},        // typed into the line first
        {"<Alt-P>w<Esc>", 2, ""},         // the label focuses the group, where W is its own
        {"<Alt-P><Alt-S>x<Esc>", 0, "x"}, // back to the line through its label
        {"<Tab>k", 0, ""},                // K of "O~K~" from the check boxes presses OK
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SearchDialog d;
        std::uint16_t result = d.Run(c.keys);
        EXPECT_EQ(result, std::string_view(c.keys).ends_with("k") ? cmOK : cmCancel);
        EXPECT_EQ(d.checks->value, c.checks);
        EXPECT_EQ(d.line->Data, c.text);
    }
}

TEST(TDialog, OfTwoLabelsWithOneHotLetterTheLaterInsertedWins) {
    SearchDialog d;
    auto* port = new TInputLine(TRect(3, 8, 20, 9), 79);
    d.dialog->Insert(port);
    d.dialog->Insert(new TLabel(TRect(20, 8, 38, 9), "Drucker~p~ort", port));
    d.t.Keys("<Alt-P>");
    d.t.Then([&] { EXPECT_EQ(d.dialog->current, port); });
    EXPECT_EQ(d.Run("<Esc>"), cmCancel);
}

TEST(TDialog, LabelIsHighlightedWhileItsControlHasTheFocusAndAClickFocusesIt) {
    SearchDialog d;
    // Label texts start one column into the label: "Suchtext" at screen column 3 of row 3,
    // "Optionen" on row 6.
    d.t.Then([&] {
        EXPECT_EQ(d.t.terminal.AttrAt(4, 3), 0x7F);
        EXPECT_EQ(d.t.terminal.AttrAt(3, 6), 0x70);
    });
    d.t.Click(5, 6);
    d.t.Then([&] {
        EXPECT_EQ(d.dialog->current, d.checks);
        EXPECT_EQ(d.t.terminal.AttrAt(4, 3), 0x70);
        EXPECT_EQ(d.t.terminal.AttrAt(3, 6), 0x7F);
    });
    EXPECT_EQ(d.Run("<Esc>"), cmCancel);
}

TEST(TDialog, ButtonColoursShowDefaultFocusedAndDisabled) {
    SearchDialog d;
    TView::DisableCommand(cmYes);
    auto* later = new TButton(TRect(2, 9, 10, 11), "~E~in", cmYes, bfNormal);
    d.dialog->Insert(later);
    d.line->Select();
    // Title cells: "OK" at screen column 15 of row 10, "Abbruch" from 24, "Ein" from 4.
    d.t.Then([&] {
        EXPECT_EQ(d.t.terminal.AttrAt(15, 10), 0x2B); // default
        EXPECT_EQ(d.t.terminal.AttrAt(25, 10), 0x20); // normal
        EXPECT_EQ(d.t.terminal.AttrAt(5, 10), 0x78);  // disabled
    });
    d.t.Keys("<Tab><Tab><Tab>");
    d.t.Then([&] {
        EXPECT_EQ(d.dialog->current, d.cancel);
        EXPECT_EQ(d.t.terminal.AttrAt(15, 10), 0x20); // gave the role away
        EXPECT_EQ(d.t.terminal.AttrAt(25, 10), 0x2F); // focused
    });
    // A disabled button is skipped by Tab and ignores its hot letter until its command comes back.
    d.t.Keys("<Tab><Alt-E>");
    d.t.Then([&] {
        EXPECT_EQ(d.dialog->current, d.line);
        TView::EnableCommand(cmYes);
    });
    d.t.terminal.PushWait(1);
    d.t.Keys("<Alt-E>");
    EXPECT_EQ(d.Run(""), cmYes);
}

TEST(TDialog, CancelIsAlwaysValidWhileOtherCommandsAskTheControls) {
    struct Refusing : TView {
        explicit Refusing(int* asked) : TView(TRect(1, 1, 2, 2)), count(asked) {}
        bool Valid(std::uint16_t command) override {
            ++*count;
            return command == cmValid;
        }
        int* count;
    };
    int asked = 0;
    SearchDialog d;
    d.dialog->Insert(new Refusing(&asked));
    EXPECT_EQ(d.Run("<Enter><Esc>"), cmCancel);
    EXPECT_EQ(asked, 1);
}

TEST(TDialog, ACentredDialogIsPlacedInTheMiddleOfTheDesktop) {
    DialogApp t;
    auto* dialog = new TDialog(TRect(0, 0, 28, 8), "Gehe zu");
    dialog->options |= ofCentered;
    dialog->Insert(new TButton(TRect(2, 5, 13, 7), "O~K~", cmOK, bfDefault));
    t.Then([&] { EXPECT_EQ(dialog->GetBounds(), TRect(26, 7, 54, 15)); });
    t.Keys("<Enter>");
    EXPECT_EQ(TProgram::DeskTop->ExecView(dialog), cmOK);
    TView::Destroy(dialog);
}

TEST(TDialog, DataRecordsFollowTheInsertionOrderOfTheControls) {
    // Goto-like fields around clusters, with labels, a static text and a button in between.
    DialogApp t;
    auto* dialog = new TDialog(TRect(0, 0, 40, 12), "Daten");
    auto* first = new TInputLine(TRect(2, 2, 10, 3), 5);
    dialog->Insert(first);
    dialog->Insert(new TLabel(TRect(2, 1, 10, 2), "~Z~eile", first));
    auto* checks = new TCheckBoxes(TRect(2, 4, 20, 6), {"~A~", "~B~"});
    dialog->Insert(checks);
    dialog->Insert(new TStaticText(TRect(22, 4, 38, 5), "Hinweis"));
    auto* radios = new TRadioButtons(TRect(22, 5, 38, 8), {"~X~", "~Y~", "~Z~"});
    dialog->Insert(radios);
    auto* second = new TInputLine(TRect(2, 8, 10, 9), 5);
    dialog->Insert(second);
    dialog->Insert(new TButton(TRect(2, 9, 12, 11), "O~K~", cmOK, bfDefault));
    ASSERT_EQ(dialog->DataSize(), 6u + 2 + 2 + 6);

    const std::vector<std::uint8_t> in = {3, '1', '2', '3', 0, 0, 0x05, 0x01, 2, 0, 1, '7', 0, 0, 0, 0};
    dialog->SetData(in.data());
    std::vector<std::uint8_t> out(in.size(), 0xEE);
    dialog->GetData(out.data());
    EXPECT_EQ(out, in);

    // Edited: the second field, the first check box and the radio buttons.
    second->Select();
    t.Keys("42<Tab><Tab><Tab> <Tab><Up><Enter>");
    EXPECT_EQ(TProgram::DeskTop->ExecView(dialog), cmOK);
    dialog->GetData(out.data());
    EXPECT_EQ(out,
              (std::vector<std::uint8_t>{3, '1', '2', '3', 0, 0, 0x04, 0x01, 1, 0, 2, '4', '2', 0, 0, 0}));
    TView::Destroy(dialog);
}

TEST(TDialog, ADialogClosedByItsOwnButtonGoesWhileItsEventIsHandled) {
    // The button closes its window directly, not through a queued command.
    struct CloseButton : TButton {
        using TButton::TButton;
        void Press() override { static_cast<TWindow*>(owner)->Close(); }
    };
    struct Watched : TDialog {
        Watched(bool* gone) : TDialog(TRect(10, 3, 40, 10), "Werkzeug"), flag(gone) {}
        ~Watched() override { *flag = true; }
        bool* flag;
    };
    for (bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "mouse" : "hot letter");
        bool gone = false;
        DialogApp t;
        auto* dialog = new Watched(&gone);
        dialog->Insert(new CloseButton(TRect(9, 3, 21, 5), "~F~ertig", cmOK, bfNormal));
        TProgram::DeskTop->Insert(dialog);
        if (byMouse)
            t.Click(23, 7);
        else
            t.Keys("<Alt-F>");
        try {
            t.app.Run();
        } catch (const term::ScriptExhausted&) {
        }
        t.app.UpdateScreen();
        EXPECT_TRUE(gone);
        EXPECT_EQ(TProgram::DeskTop->current, nullptr);
        EXPECT_TRUE(AreaIs(t.terminal, TRect(10, 4, 42, 12), Filled(32, 8, "░")));
    }
}

namespace {

// A terminal too small for a dialog moves it in whole instead of squeezing it (its controls would
// stand outside its frame); with room again it is back at its size and place.
TEST(TDialog, KeepsItsSizeAndComesBackToItsPlaceAfterASmallTerminal) {
    DialogApp t(80, 25);
    auto* dialog = new TDialog(TRect(30, 5, 70, 17), "Suchen");
    TProgram::DeskTop->Insert(dialog);
    t.terminal.PushResize(30, 10);
    t.Then([&] {
        EXPECT_EQ(dialog->size, TPoint(40, 12));
        EXPECT_EQ(dialog->origin, TPoint(0, 0)); // title and left edge in view
    });
    t.terminal.PushResize(80, 25);
    t.Run();
    EXPECT_EQ(dialog->GetBounds(), TRect(30, 5, 70, 17));
    // Moved by the user, that is its place from then on.
    dialog->MoveTo(2, 3);
    t.terminal.PushResize(60, 20);
    t.terminal.PushResize(80, 25);
    t.Run();
    EXPECT_EQ(dialog->GetBounds(), TRect(2, 3, 42, 15));
}

} // namespace
