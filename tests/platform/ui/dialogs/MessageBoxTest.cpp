/*
 * Checks the message, input and password boxes by their pictures and by the command and text they
 * return. These calls block until the user answers, so each test queues its keys, mouse actions
 * and Then callbacks first and makes the call last. A callback runs at its place in the queue,
 * while the box is still open, which is the moment to look at the screen. Text is passed by
 * reference and serves as both the start value and the result.
 */
#include "platform/ui/dialogs/MessageBox.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/ui/dialogs/TDialog.h"

using namespace dialog_test;

namespace {

// Where MessageBox puts its box on an 80 x 25 screen: 40 x 9, centred on the desktop (rows 1-23).
const TRect messageArea(20, 8, 60, 17);

} // namespace

TEST(MessageBox, ErrorBoxShowsTitleTextAndOneButtonCentredOnTheDesktop) {
    DialogApp t;
    // Queued ahead of Enter, so the picture is taken before the key closes the box.
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(19, 7, 61, 18), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░╔═[■]═══════════ Fehler ═══════════════╗░|
░║                                      ║░|
░║  Fehler beim Lesen von BRIEF.TXT.    ║░|
░║                                      ║░|
░║                                      ║░|
░║                                      ║░|
░║                  OK   ▄              ║░|
░║                ▀▀▀▀▀▀▀▀              ║░|
░╚══════════════════════════════════════╝░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)"));
    });
    t.Keys("<Enter>");
    // With the options first, the text is a format whose %s is filled from the argument after it.
    EXPECT_EQ(MessageBox(mfError | mfOKButton, "Fehler beim Lesen von %s.", "BRIEF.TXT"), cmOK);
}

TEST(MessageBox, EachKindHasItsGermanTitleAndTheButtonsInOrder) {
    struct Case {
        std::uint16_t options;
        const char* titleRow;
        const char* buttonRow;
    };
    const Case cases[] = {
        {mfWarning | mfOKButton, "╔═[■]══════════ Warnung ═══════════════╗",
         "║                  OK   ▄              ║"},
        {mfError | mfOKCancel, "╔═[■]═══════════ Fehler ═══════════════╗",
         "║            OK   ▄   Abbruch ▄        ║"},
        {mfInformation | mfYesNoCancel, "╔═[■]════════ Information ═════════════╗",
         "║      Ja   ▄     Nein  ▄   Abbruch ▄  ║"},
        {mfConfirmation | mfYesButton | mfNoButton, "╔═[■]════════ Bestätigung ═════════════╗",
         "║            Ja   ▄     Nein  ▄        ║"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleRow);
        DialogApp t;
        t.Then([&] {
            std::string picture = AreaPicture(t.terminal, messageArea);
            // Only the first line of the picture is compared, up to its line break.
            EXPECT_EQ(picture.substr(0, picture.find('\n')), std::string(c.titleRow) + "|");
            // The buttons are on the seventh row of the box, 8 + 6 = 14.
            EXPECT_TRUE(AreaIs(t.terminal, TRect(20, 14, 60, 15), "\n" + std::string(c.buttonRow) + "|\n"));
        });
        t.Keys("<Esc>");
        // Esc answers cmCancel even where the box has no cancel button.
        EXPECT_EQ(MessageBox("Text", c.options), cmCancel);
    }
}

TEST(MessageBox, KeysChooseTheAnswer) {
    struct Case {
        // Focus goes round in a circle: Shift-Tab from the first button reaches the last, and
        // three Tabs return to the first. A space presses the focused button, and a letter that
        // belongs to no button, such as x, changes nothing.
        const char* keys;
        std::uint16_t answer;
    };
    // The first button has the focus and so is the default; a focused button takes over Enter.
    const Case cases[] = {
        {"<Enter>", cmYes},
        {"<Esc>", cmCancel},
        {"n", cmNo},
        {"N", cmNo},
        {"<Alt-J>", cmYes},
        {"<Tab><Enter>", cmNo},
        {"<Tab><Tab> ", cmCancel},
        {"<Shift-Tab><Enter>", cmCancel},
        {"x<Tab><Tab><Tab><Enter>", cmYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DialogApp t;
        t.Keys(c.keys);
        EXPECT_EQ(MessageBox("Unbenannte Datei speichern?", mfInformation | mfYesNoCancel), c.answer);
    }
}

TEST(MessageBox, MouseReleaseOnTheButtonPressesItAndReleaseElsewhereDoesNot) {
    // The face of "Ja" covers screen columns 24 to 31 of row 14, that of "Nein" 36 to 43.
    DialogApp t;
    // Pressed on "Ja" but released far from it, so the box stays open and the second gesture
    // decides the answer.
    t.Press(27, 14);
    t.DragTo(50, 12);
    t.Release(50, 12);
    // Press and release are on different cells of the same button, which still counts as a press.
    t.Press(36, 14);
    t.Release(37, 14);
    EXPECT_EQ(MessageBox("Frage", mfInformation | mfYesNoCancel), cmNo);
}

TEST(MessageBox, PressedButtonSinksIntoItsShadowUntilReleased) {
    DialogApp t;
    // Held down, the button moves one column to the right and covers its shadow.
    t.Press(40, 14);
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(35, 14, 45, 16), R"(
     OK   |
          |
)"));
    });
    t.Release(40, 14);
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(35, 14, 45, 16), R"(
    OK   ▄|
  ▀▀▀▀▀▀▀▀|
)"));
    });
    t.Keys("<Esc>");
    // The release has already chosen OK, so the Esc queued after it does not alter the answer.
    EXPECT_EQ(MessageBox("Text", mfError | mfOKButton), cmOK);
}

TEST(MessageBox, ClosingUncoversTheDesktopAgain) {
    DialogApp t;
    t.Keys("<Esc>");
    MessageBox("Text", mfWarning | mfOKButton);
    // The event loop has ended with the box, so the uncovered desktop must be sent to the terminal
    // by hand.
    t.app.UpdateScreen();
    // The box and its shadow (two columns right, one row below) are gone.
    EXPECT_TRUE(AreaIs(t.terminal, TRect(18, 7, 63, 18), Filled(45, 11, "░")));
}

TEST(MessageBox, RectVariantUsesTheGivenRectangle) {
    DialogApp t;
    // The rectangle is in desktop coordinates: its top row 1 is screen row 2, and the text two
    // rows further down is on row 4.
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(20, 2, 60, 3), R"(
╔═[■]════════ Information ═════════════╗|
)"));
        EXPECT_TRUE(AreaIs(t.terminal, TRect(20, 4, 60, 5), R"(
║  Diesen String ersetzen?             ║|
)"));
    });
    t.Keys("j");
    EXPECT_EQ(MessageBoxRect(TRect(20, 1, 60, 8), "Diesen String ersetzen?", mfInformation | mfYesNoCancel),
              cmYes);
}

TEST(MessageBox, WithoutARunningApplicationAnswersCancel) {
    // No application is built in this test, so there is no one to ask; both calls return at once
    // and the text is left alone.
    EXPECT_EQ(MessageBox("Text", mfError | mfOKButton), cmCancel);
    std::string text = "bleibt";
    EXPECT_EQ(InputBox("Titel", "", text, 20), cmCancel);
    EXPECT_EQ(text, "bleibt");
}

TEST(InputBox, EditsTheTextAndHandsItBackOnOK) {
    DialogApp t;
    std::string text = "lpt1";
    // End puts the cursor behind the old text, so the colon is added to it.
    t.Keys("<End>:");
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(10, 8, 70, 16), R"(
╔═[■]══════════════════ Druckerport ═══════════════════════╗|
║                                                          ║|
║  Name  lpt1:                                             ║|
║                                                          ║|
║                                       OK   ▄   Abbruch ▄ ║|
║                                     ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀ ║|
║                                                          ║|
╚══════════════════════════════════════════════════════════╝|
)"));
    });
    t.Keys("<Enter>");
    EXPECT_EQ(InputBox("Druckerport", "~N~ame", text, 79), cmOK);
    EXPECT_EQ(text, "lpt1:");
}

TEST(InputBox, CancelLeavesTheTextAsItWas) {
    // Esc, the "Abbruch" button and the close icon of the frame all cancel.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        DialogApp t;
        std::string text = "alt";
        // Typed first in each round, so there is an edit to throw away.
        t.Keys("neu");
        if (way == 0) t.Keys("<Esc>");
        // The first Tab leads from the input line to OK, the second to "Abbruch".
        if (way == 1) t.Keys("<Tab><Tab><Enter>");
        // The icon is three columns into the box, which starts at column 10.
        if (way == 2) t.Click(13, 8);
        EXPECT_EQ(InputBox("Titel", "", text, 20), cmCancel);
        EXPECT_EQ(text, "alt");
    }
}

TEST(PasswordBox, ShowsOneStarPerCharacterAndKeepsToTheLimit) {
    DialogApp t;
    std::string password;
    t.Keys("Geheimnis");
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(10, 10, 70, 11), R"(
║    *********                                             ║|
)"));
    });
    // Nine letters and thirteen digits would be 22 characters; with a limit of 20 the last two
    // digits are refused.
    t.Keys("1234567890123<Enter>");
    EXPECT_EQ(PasswordBox("Bitte Paßwort eingeben:", "", password, 20), cmOK);
    EXPECT_EQ(password, "Geheimnis12345678901");
}

// On a desktop smaller than the box, the box starts at its top left corner, so its title and close
// box are in view and it can be moved; a centred dialog too.
TEST(MessageBox, LargerThanTheDesktopItShowsItsTitleFirst) {
    // Five rows are left for the desktop, fewer than the box needs.
    DialogApp t(30, 7);
    std::string titleRow;
    // Copied while the box is open, because it is gone when MessageBox returns.
    t.Then([&] { titleRow = t.terminal.Row(1); });
    t.Keys("<Enter>");
    EXPECT_EQ(MessageBox("Zu klein.", mfError | mfOKButton), cmOK);
    EXPECT_EQ(titleRow, "╔═[■]═══════════ Fehler ══════");

    auto* dialog = new TDialog(TRect(0, 0, 40, 12), "Dialog");
    // Centring 40 columns on 30 would start at column -5, out of view; the origin is held at 0
    // instead.
    dialog->options |= ofCentered;
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(dialog), cmCancel);
    EXPECT_EQ(dialog->origin, (TPoint{0, 0}));
    TView::Destroy(dialog);
}
