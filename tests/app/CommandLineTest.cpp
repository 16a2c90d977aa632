// Which command lines start the editor, which end with the usage text or the parameter error.
#include <gtest/gtest.h>

#include "app/AppScenario.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// Editor reaches the terminal and prints nothing; Usage and Version print to standard output and
// ParameterError to standard error, all three without opening the terminal. Only ParameterError
// exits with 1.
enum class Outcome { Editor, Usage, Version, ParameterError };

struct CommandLineCase {
    std::vector<std::string> arguments;
    Outcome outcome;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case. The
// brackets keep argument borders visible: "/?" and "a+b" print as [/?][a+b], and an empty command
// line prints nothing.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    for (const auto& a : c.arguments)
        *out << '[' << a << ']';
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, EndsAsExpected) {
    const CommandLineCase& c = GetParam();
    TempDir dir;
    term::HeadlessTerminal terminal;
    // Queued for every case, because the outcome is only known afterwards. It ends the run where
    // the editor starts; where the terminal is never opened, the key stays unused.
    Type(terminal, "<Alt-X>");
    const AppRun run = RunApp(c.arguments, terminal, dir.Path());
    switch (c.outcome) {
    case Outcome::Editor:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.terminalOpened);
        // An argument that merely resembles a switch, such as "--HELP", must start the editor
        // silently, so both streams have to be empty.
        EXPECT_TRUE(run.textLines.empty());
        EXPECT_TRUE(run.errorLines.empty());
        break;
    case Outcome::Usage:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(run.terminalOpened);
        // ASSERT leaves the test here on a wrong count; with EXPECT the indexes 0 and 19 below
        // could read past the end of a shorter vector.
        ASSERT_EQ(run.textLines.size(), 20u);
        EXPECT_EQ(run.textLines[0], "VELUMAR V1.5   Multifile-Editor für Textdateien");
        EXPECT_EQ(run.textLines[19], "");
        EXPECT_TRUE(run.errorLines.empty());
        break;
    case Outcome::Version:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(run.terminalOpened);
        // Comparing the whole vector also checks that nothing follows the version line.
        EXPECT_EQ(run.textLines, std::vector<std::string>{"Velumar V1.5"});
        EXPECT_TRUE(run.errorLines.empty());
        break;
    case Outcome::ParameterError:
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_FALSE(run.terminalOpened);
        EXPECT_TRUE(run.textLines.empty());
        // Both lines belong to standard error, the version line too, so standard output stays
        // empty in this case.
        EXPECT_EQ(run.errorLines,
                  (std::vector<std::string>{"Velumar V1.5",
                                            "FEHLER: Parameter falsch angegeben! VELUMAR /? für Hilfe."}));
        break;
    }
}

// Each row becomes a test of its own, named by its position from 0, so a row inserted in the
// middle renumbers those after it. Rows that differ in one argument pin down precedence: "/?" with
// "BRIEF.TXT" gives the usage text, with "a+b" the parameter error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        CommandLineCase{{}, Outcome::Editor}, CommandLineCase{{"/?"}, Outcome::Usage},
        // The check comes before the usage text; what follows a good /? is not opened.
        CommandLineCase{{"/?", "a+b"}, Outcome::ParameterError},
        CommandLineCase{{"/?", "BRIEF.TXT"}, Outcome::Usage}, CommandLineCase{{"/x"}, Outcome::Editor},
        // The Linux spellings, as the first argument only and exactly as written.
        CommandLineCase{{"--help"}, Outcome::Usage}, CommandLineCase{{"-h", "BRIEF.TXT"}, Outcome::Usage},
        CommandLineCase{{"--version"}, Outcome::Version},
        CommandLineCase{{"--version", "/?"}, Outcome::Version},
        CommandLineCase{{"--help", "a+b"}, Outcome::ParameterError},
        CommandLineCase{{"BRIEF.TXT", "--help", "--version"}, Outcome::Editor},
        CommandLineCase{{"--HELP"}, Outcome::Editor}, CommandLineCase{{"-H"}, Outcome::Editor},
        CommandLineCase{{"/B", "/b", "/X"}, Outcome::Editor},
        CommandLineCase{{"a,b"}, Outcome::ParameterError}, CommandLineCase{{"a;b"}, Outcome::ParameterError},
        CommandLineCase{{"~a"}, Outcome::ParameterError}, CommandLineCase{{"a+b"}, Outcome::ParameterError},
        CommandLineCase{{"\"a\""}, Outcome::ParameterError}, CommandLineCase{{"(a"}, Outcome::ParameterError},
        CommandLineCase{{"a)"}, Outcome::ParameterError}, CommandLineCase{{"a`b"}, Outcome::ParameterError},
        // Every argument counts, not only the first.
        CommandLineCase{{"/X", "BRIEF.TXT", "a+b"}, Outcome::ParameterError},
        CommandLineCase{{"/"}, Outcome::ParameterError}, CommandLineCase{{"BRIEF/"}, Outcome::ParameterError},
        CommandLineCase{{"/Y"}, Outcome::ParameterError}, CommandLineCase{{"/ä"}, Outcome::ParameterError},
        // Forward slashes in a path are switches to the checker: /T is none.
        CommandLineCase{{"C:/TEXTE/BRIEF.TXT"}, Outcome::ParameterError},
        CommandLineCase{{"C:\\TEXTE\\BRIEF.TXT"}, Outcome::Editor}));

} // namespace
