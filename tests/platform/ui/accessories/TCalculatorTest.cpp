/*
 * Works the calculator window by keyboard and mouse in the headless test application and reads the
 * result from the display or from the screen. Mouse tests get their click positions from ButtonAt,
 * which depends on the layout that the first test's picture pins down. The last test opens two
 * windows to show that input reaches only the active one.
 */
#include "platform/ui/accessories/TCalculator.h"

#include <gtest/gtest.h>

#include "AccessoryTestSupport.h"

using namespace accessory_test;
using testing_support::ScreenIs;

namespace {

// Screen cell of the face of the keypad button in column col and row row of a calculator whose
// top left corner is at screen point corner.
TPoint ButtonAt(TPoint corner, int col, int row) {
    // Buttons repeat every six columns and every two rows, the second row being the shadow. For
    // corner (1, 1), column 0 and row 1 give (5, 7), the cell of the digit 7.
    return {corner.x + 4 + 6 * col, corner.y + 4 + 2 * row};
}

} // namespace

TEST(TCalculator, KeypadAndDisplayByKeys) {
    AccessoryApp t;
    t.Open(new TCalculator(TPoint{1, 0}));
    t.Keys("7*6<Enter>");
    t.Run();
    EXPECT_TRUE(ScreenIs(t.terminal, 1, R"(
░╔═[■]═ Taschenrechner ═════╗░░░░░░░░░░░|
░║                          ║░░░░░░░░░░░|
░║                      42  ║░░░░░░░░░░░|
░║                          ║░░░░░░░░░░░|
░║   C  ▄  ←  ▄  %  ▄  ±  ▄ ║░░░░░░░░░░░|
░║   ▀▀▀▀  ▀▀▀▀  ▀▀▀▀  ▀▀▀▀ ║░░░░░░░░░░░|
░║   7  ▄  8  ▄  9  ▄  /  ▄ ║░░░░░░░░░░░|
░║   ▀▀▀▀  ▀▀▀▀  ▀▀▀▀  ▀▀▀▀ ║░░░░░░░░░░░|
░║   4  ▄  5  ▄  6  ▄  *  ▄ ║░░░░░░░░░░░|
░║   ▀▀▀▀  ▀▀▀▀  ▀▀▀▀  ▀▀▀▀ ║░░░░░░░░░░░|
░║   1  ▄  2  ▄  3  ▄  -  ▄ ║░░░░░░░░░░░|
░║   ▀▀▀▀  ▀▀▀▀  ▀▀▀▀  ▀▀▀▀ ║░░░░░░░░░░░|
░║   0  ▄  .  ▄  =  ▄  +  ▄ ║░░░░░░░░░░░|
░║   ▀▀▀▀  ▀▀▀▀  ▀▀▀▀  ▀▀▀▀ ║░░░░░░░░░░░|
░╚══════════════════════════╝░░░░░░░░░░░|
)"));
}

TEST(TCalculator, KeysOfTheKeyboard) {
    // The keyboard takes more than the pad shows: a comma serves as decimal point, Enter as =, and
    // Esc or c in either case as C. A percentage with no operation pending divides by 100, so 9%
    // is 0.09. In the last case the 1 is ignored because the error is still shown, and only the 3
    // after Esc counts.
    struct Case {
        const char* keys;
        const char* shows;
    } cases[] = {
        {"7*6=", "42"},      {"7*6<Enter>", "42"},     {"1,5+1=", "2.5"},
        {"123<BS>", "12"},   {"42<Esc>", "0"},         {"42c", "0"},
        {"42C", "0"},        {"9%", "0.09"},           {"5±", "-5"},
        {"8/2<Enter>", "4"}, {"7/0<Enter>", "Fehler"}, {"7/0<Enter>1<Esc>3", "3"},
    };
    for (const auto& c : cases) {
        AccessoryApp t;
        auto* calculator = t.Open(new TCalculator());
        t.Keys(c.keys);
        t.Run();
        EXPECT_EQ(calculator->display->Text(), c.shows) << c.keys;
    }
}

TEST(TCalculator, DivisionByZeroShowsFehler) {
    AccessoryApp t;
    t.Open(new TCalculator(TPoint{1, 0}));
    t.Keys("7/0=");
    t.Run();
    EXPECT_TRUE(ScreenIs(t.terminal, 3, R"(
░║                  Fehler  ║░░░░░░░░░░░|
)"));
}

TEST(TCalculator, ButtonsWorkByMouse) {
    AccessoryApp t;
    // Desktop point (1, 0) is screen point (1, 1), because the desktop begins below screen row 0.
    TPoint corner{1, 1};
    auto* calculator = t.Open(new TCalculator(TPoint{1, 0}));
    // The clicks spell 7*6=, with 7 in button row 1, * and 6 in row 2 and = in row 4.
    for (TPoint button :
         {ButtonAt(corner, 0, 1), ButtonAt(corner, 3, 2), ButtonAt(corner, 2, 2), ButtonAt(corner, 2, 4)})
        t.Click(button.x, button.y);
    t.Run();
    EXPECT_EQ(calculator->display->Text(), "42");
    EXPECT_TRUE(ScreenIs(t.terminal, 3, R"(
░║                      42  ║░░░░░░░░░░░|
)"));
}

TEST(TCalculator, RightClicksDoNothing) {
    AccessoryApp t;
    auto* calculator = t.Open(new TCalculator(TPoint{1, 0}));
    TPoint seven = ButtonAt({1, 1}, 0, 1);
    t.Click(seven.x, seven.y, mbRightButton);
    // Holding the left button as well does not make it a press; a click that got through would put
    // a 7 on the display.
    t.Click(seven.x, seven.y, mbLeftButton | mbRightButton);
    t.Run();
    EXPECT_EQ(calculator->display->Text(), "0");
}

TEST(TCalculator, TwoCalculatorsKeepTheirOwnNumbers) {
    // A calculator is 28 columns wide, so at 60 columns the two stand side by side and the back
    // one's buttons stay uncovered.
    AccessoryApp t(60, 18);
    auto* back = t.Open(new TCalculator(TPoint{0, 0}));
    auto* front = t.Open(new TCalculator(TPoint{30, 0}));
    // The window opened last is active, so these digits go to the front calculator.
    t.Keys("12");
    TPoint seven = ButtonAt({0, 1}, 0, 1);
    // A right click leaves the back calculator behind; a left click brings it forward and presses.
    t.Click(seven.x, seven.y, mbRightButton);
    t.Then([&] { EXPECT_EQ(TProgram::DeskTop->current, front); });
    // This one click both activates the back calculator and enters its 7. The keys after it then
    // complete 7*6= there, and the front one keeps its 12.
    t.Click(seven.x, seven.y);
    t.Keys("*6=");
    t.Run();
    EXPECT_EQ(TProgram::DeskTop->current, back);
    EXPECT_EQ(back->display->Text(), "42");
    EXPECT_EQ(front->display->Text(), "12");
}
