/*
 * Checks ParamCapability against tiparm of the curses library: for the same string and the same
 * two numbers the text must match byte for byte, and Size must give the length of that text. Since
 * tiparm supplies the expected bytes, none are written down here. The first test draws its strings
 * from loaded terminal entries, the second from literals with shapes chosen by hand.
 */
#include <gtest/gtest.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <string>

#include "platform/term/TerminalCapabilities.h"

using namespace term;

namespace {

// Every capability the output fills numbers into, on terminals whose entries take them in the
// ANSI shape and in others: the bytes are terminfo's own.
TEST(ParamCapability, FillsInAsTerminfoDoes) {
    using Field = std::string TerminalCapabilities::*;
    // Pointers to members let one loop read the same field from each loaded terminal; the names
    // serve only to label failures.
    const std::pair<const char*, Field> fields[] = {
        {"cup", &TerminalCapabilities::cup},     {"hpa", &TerminalCapabilities::hpa},
        {"vpa", &TerminalCapabilities::vpa},     {"cuf", &TerminalCapabilities::cuf},
        {"cub", &TerminalCapabilities::cub},     {"cud", &TerminalCapabilities::cud},
        {"cuu", &TerminalCapabilities::cuu},     {"ech", &TerminalCapabilities::ech},
        {"ich", &TerminalCapabilities::ich},     {"dch", &TerminalCapabilities::dch},
        {"il", &TerminalCapabilities::il},       {"dl", &TerminalCapabilities::dl},
        {"csr", &TerminalCapabilities::csr},     {"indn", &TerminalCapabilities::indn},
        {"rin", &TerminalCapabilities::rin},     {"setaf", &TerminalCapabilities::setaf},
        {"setab", &TerminalCapabilities::setab}, {"Ss", &TerminalCapabilities::setShape},
    };
    // The pairs cross borders in the number of digits. Where a string has %i, which adds one to
    // both numbers, 9,10 prints as 10,11, so a size taken before the addition would come out too
    // small.
    const std::pair<int, int> numbers[] = {{0, 0}, {1, 2}, {9, 10}, {24, 79}, {99, 100}, {12345, 7}};
    int filled = 0;
    for (const char* name : {"xterm-256color", "screen", "linux", "vt100"}) {
        const TerminalCapabilities caps = TerminalCapabilities::Load(name);
        for (const auto& [cap, field] : fields) {
            const std::string& string = caps.*field;
            // An entry may lack a capability, and its empty string is skipped. The count after the
            // loops makes the test fail if that happened to all of them.
            if (string.empty()) continue;
            const ParamCapability param(string);
            for (const auto& [a, b] : numbers) {
                const std::string expected = tiparm(string.c_str(), a, b);
                EXPECT_EQ(param(a, b), expected) << name << " " << cap << " " << a << "," << b;
                EXPECT_EQ(param.Size(a, b), static_cast<int>(expected.size())) << name << " " << cap;
                ++filled;
            }
        }
    }
    EXPECT_GT(filled, 0);
}

TEST(ParamCapability, TakesOtherShapesAndPercentSigns) {
    // Besides swapped parameters and a literal percent sign there are an addition, a string
    // without parameters and a conditional. The conditional goes by the first number: 5 is below 8
    // and gives ESC[35m, while 15 takes the other branch and gives 9 followed by 15 - 8, ESC[97m.
    for (const char* cap : {"\x1b[%i%p1%d;%p2%dH", "%p2%d/%p1%d%%", "\x1b[%p1%{1}%+%dG",
                            "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m", "\x1b&a%p1%dc%p2%dY", "x"})
        for (int a : {0, 5, 15, 200}) {
            const std::string expected = tiparm(cap, a, a + 3);
            EXPECT_EQ(ParamCapability(cap)(a, a + 3), expected) << cap << " " << a;
            EXPECT_EQ(ParamCapability(cap).Size(a, a + 3), static_cast<int>(expected.size()))
                << cap << " " << a;
        }
}

} // namespace
