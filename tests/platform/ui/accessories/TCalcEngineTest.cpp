/*
 * Presses a string of pad keys on a TCalcEngine and compares the text it then shows, without any
 * window. The engine carries its entry, pending operation and error from key to key, so the cases
 * are sequences in which the order matters.
 */
#include "platform/ui/accessories/TCalcEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys as typed on the pad; B stands for ← and S for ±.
std::string Compute(const std::string& keys) {
    // A new engine for each string keeps a pending operation or an error from reaching the next
    // case.
    TCalcEngine engine;
    for (char c : keys)
        engine.Press(c == 'B' ? calcBackspace : c == 'S' ? calcSign : static_cast<std::uint8_t>(c));
    return engine.Text();
}

struct Case {
    const char* what;
    std::string keys;
    const char* shows;
};

} // namespace

TEST(TCalcEngine, ComputesAsAPocketCalculator) {
    // An operator first carries out the one that is pending: 2+3*4= has 5 at the * and 20 at the
    // end. A percentage after + is a share of the first operand, so 200+10%= adds 20, while after
    // * it is the factor 0.1 and 50*10%= gives 5. In 5+S= the sign turns the shown 5 into -5, and
    // the sum is 0. After an error, digits, operators, sign and backspace change nothing until C.
    const Case cases[] = {
        {"nothing typed", "", "0"},
        {"product", "7*6=", "42"},
        {"left to right, no precedence", "2+3*4=", "20"},
        {"an operator shows the running result", "2+3*", "5"},
        {"a second operator replaces the first", "5+*3=", "15"},
        {"a digit after a result starts a new number", "2+3=4", "4"},
        {"a result goes on into the next operation", "2+3=*2=", "10"},
        {"negative result", "3-5=", "-2"},
        {"decimals", "1.5+2.25=", "3.75"},
        {"binary fractions do not show", "0.1+0.2=", "0.3"},
        {"a repeating fraction fills the significant digits", "1/3=", "0.333333333333333"},
        {"one decimal point per number", "1..5", "1.5"},
        {"a point first gives a leading zero", ".5", "0.5"},
        {"leading zeros are dropped", "007", "7"},
        {"the entry takes at most 15 digits", "12345678901234567", "123456789012345"},
        {"backspace deletes the last digit", "123B", "12"},
        {"backspace down to zero", "12BBB", "0"},
        {"backspace on a result starts from zero", "2+3=B4=", "4"},
        {"sign", "5S", "-5"},
        {"sign twice", "5SS", "5"},
        {"zero has no sign", "0S", "0"},
        {"no minus zero after backspace", "5SB", "0"},
        {"sign of the shown operand after an operator", "5+S=", "0"},
        {"percentage of the first operand after +", "200+10%=", "220"},
        {"percentage as a factor after *", "50*10%=", "5"},
        {"big results in exponent form", "100000000*100000000=", "1e+16"},
        {"division by zero", "7/0=", "Fehler"},
        {"division by zero shows at the next operator too", "7/0+", "Fehler"},
        {"the error stays until cleared", "7/0=5+1=SB", "Fehler"},
        {"C clears the error", "7/0=C", "0"},
        {"after C the calculator works again", "7/0=C2+3=", "5"},
        {"C drops the pending operation", "2+C3=", "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compute(c.keys), c.shows) << c.what << ": " << c.keys;
}

TEST(TCalcEngine, OverflowIsAnError) {
    // Each factor is just under 1e15. Twenty of them make about 1e300, which a double can still
    // hold, but the twenty-first leads to about 1e315, past the limit near 1.8e308. The error must
    // then outlast the keys that follow.
    std::string keys = "999999999999999";
    for (int i = 0; i < 21; ++i)
        keys += "*999999999999999";
    EXPECT_EQ(Compute(keys + "="), "Fehler");
}
