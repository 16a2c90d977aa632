/*
 * Runs the mouse options dialog modally and separates its two results. The slider writes straight
 * to the shared TEventQueue::DoubleDelay while the dialog is open and cancelling puts the old
 * value back, whereas the swapped-buttons flag travels only through the data record. Input and
 * checks are queued before Exec and played in order, and the click tests depend on time as well,
 * since nearby clicks can pair up.
 */
#include "platform/ui/std/TMouseDialog.h"

#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "platform/ui/core/TEventQueue.h"

using namespace std_test;
using testing_support::ScreenIs;

namespace {

// The double-click interval is shared; every test starts from the default and leaves it so.
struct MouseFixture : StdFixture {
    MouseFixture() { TEventQueue::DoubleDelay = 8; }
    // Running this in the destructor also covers a test that fails or leaves early after moving
    // the slider.
    ~MouseFixture() { TEventQueue::DoubleDelay = 8; }
};

// Screen places of the dialog centred on 80 x 25: the tester's text and the slider's arrows.
constexpr int testerRow = 9, sliderRow = 10, leftArrowX = 23, rightArrowX = 57;

} // namespace

TEST(TMouseDialog, ShowsTheSliderTheClickTesterAndTheCheckBox) {
    MouseFixture t;
    TMouseDialog dialog;
    t.Then([&] {
        EXPECT_TRUE(ScreenIs(t.terminal, 6, R"(
░░░░░░░░░░░░░░░░░░░░╔═[■]════════ Mausoptionen ════════════╗░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║  Maus Doppelklickgeschwindigkeit     ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║  Schnell        Mittel       Langsam ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║  ◄▒▒▒▒▒▒▒▒▒▒▒▒■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒► ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║                                      ║░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░║   [ ] Maustasten vertauschen         ║░░░░░░░░░░░░░░░░░░░░|
)"));
        EXPECT_TRUE(ScreenShows(t.terminal, "OK"));
        EXPECT_TRUE(ScreenShows(t.terminal, "Abbruch"));
    });
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
}

TEST(TMouseDialog, TheSliderSetsTheDoubleClickIntervalAtOnceAndAbbruchPutsItBack) {
    struct Case {
        const char* what;
        std::function<void(MouseFixture&)> script;
        std::uint16_t whileOpen;
        std::uint16_t end;
        std::uint16_t after;
    };
    // From the default 8, two Rights give 10, the left arrow gives 7 and End stops at 20. The
    // second case shows 10 while the dialog is open and 8 after Abbruch, so it must remember the
    // value it started with.
    const Case cases[] = {
        {"keys, then O~K~", [](MouseFixture& t) { t.Keys("<Right><Right>"); }, 10, cmOK, 10},
        {"keys, then Abbruch", [](MouseFixture& t) { t.Keys("<Right><Right>"); }, 10, cmCancel, 8},
        {"to the end", [](MouseFixture& t) { t.Keys("<End>"); }, 20, cmOK, 20},
        {"a click on the left arrow", [](MouseFixture& t) { t.Click(leftArrowX, sliderRow); }, 7, cmOK, 7},
        {"right and middle clicks",
         [](MouseFixture& t) {
             t.Click(rightArrowX, sliderRow, mbRightButton);
             t.Click(rightArrowX, sliderRow, mbMiddleButton);
         },
         8, cmOK, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseFixture t;
        TMouseDialog dialog;
        c.script(t);
        // Queued before the closing key, so it sees the interval already changed although nothing
        // has been confirmed.
        t.Then([&] { EXPECT_EQ(TEventQueue::DoubleDelay, c.whileOpen); });
        t.Keys(c.end == cmOK ? "<Enter>" : "<Esc>");
        EXPECT_EQ(t.Exec(&dialog), c.end);
        EXPECT_EQ(TEventQueue::DoubleDelay, c.after);
    }
}

TEST(TMouseDialog, ItsDataIsTheSwappedButtonsFlag) {
    MouseFixture t;
    TMouseDialog dialog;
    // SetData and GetData below work on a single 16-bit variable, so any other size would make
    // them read or write past it.
    ASSERT_EQ(dialog.DataSize(), sizeof(std::uint16_t));
    std::uint16_t reverse = 1;
    dialog.SetData(&reverse);
    t.Then([&] { EXPECT_TRUE(ScreenShows(t.terminal, "[X] Maustasten vertauschen")); });
    // Alt-T toggles the box that SetData switched on, so the flag comes back as 0 and the 1 left
    // in the variable must be overwritten.
    t.Keys("<Alt-T><Enter>");
    EXPECT_EQ(t.Exec(&dialog), cmOK);
    dialog.GetData(&reverse);
    EXPECT_EQ(reverse, 0);
}

TEST(TMouseDialog, ALeftDoubleClickOnTheTesterChangesItsColour) {
    MouseFixture t;
    TMouseDialog dialog;
    std::uint8_t before = 0;
    // The colour can be read only when the dialog has been drawn, so it is stored by a step of the
    // script and used by the later ones.
    t.Then([&] { before = t.terminal.AttrAt(25, testerRow); });
    t.Click(25, testerRow, mbRightButton);
    t.Click(25, testerRow, mbRightButton);
    t.Then([&] { EXPECT_EQ(t.terminal.AttrAt(25, testerRow), before); });
    // Lets the double-click time run out, so that the first left click cannot be paired with the
    // right clicks before it.
    t.terminal.PushWait(1000);
    t.Click(25, testerRow);
    t.Click(25, testerRow);
    t.Then([&] { EXPECT_NE(t.terminal.AttrAt(25, testerRow), before); });
    // If this click paired with the second one, the tester would change colour again and could
    // return to the one it had at the start.
    t.Click(25, testerRow); // a third click is no new double click
    t.Then([&] { EXPECT_NE(t.terminal.AttrAt(25, testerRow), before); });
    t.Keys("<Esc>");
    EXPECT_EQ(t.Exec(&dialog), cmCancel);
}
