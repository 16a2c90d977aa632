// Which command lines start the editor, which end with the usage text or the parameter error, and
// what each argument is taken for.
#include <gtest/gtest.h>

#include <optional>

#include "app/AppScenario.h"
#include "app/CommandLine.h"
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

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    testing::Values(
        CommandLineCase{{}, Outcome::Editor}, CommandLineCase{{"/?"}, Outcome::Usage},
        // The check comes before the usage text; what follows a good /? is not opened.
        CommandLineCase{{"/?", "-v"}, Outcome::ParameterError},
        CommandLineCase{{"/?", "BRIEF.TXT"}, Outcome::Usage}, CommandLineCase{{"/x"}, Outcome::Editor},
        // The Linux spellings, as the first argument only and exactly as written.
        CommandLineCase{{"--help"}, Outcome::Usage}, CommandLineCase{{"-h", "BRIEF.TXT"}, Outcome::Usage},
        CommandLineCase{{"--version"}, Outcome::Version},
        CommandLineCase{{"--version", "/?"}, Outcome::Version},
        CommandLineCase{{"--help", "a+b"}, Outcome::Usage},
        CommandLineCase{{"BRIEF.TXT", "--help"}, Outcome::ParameterError},
        CommandLineCase{{"--HELP"}, Outcome::ParameterError},
        CommandLineCase{{"-H"}, Outcome::ParameterError},
        CommandLineCase{{"/B", "/b", "/X"}, Outcome::Editor},
        // Every argument counts, not only the first.
        CommandLineCase{{"/X", "BRIEF.TXT", "-v"}, Outcome::ParameterError},
        CommandLineCase{{"/Y"}, Outcome::ParameterError}, CommandLineCase{{"/ä"}, Outcome::ParameterError},
        CommandLineCase{{"+3"}, Outcome::ParameterError},
        // Linux names: folders and the characters DOS refused.
        CommandLineCase{{"C:/TEXTE/BRIEF.TXT", "a,b;c~", "Notiz (1).txt", "\"a\"`"}, Outcome::Editor},
        CommandLineCase{{"+3", "--", "-v"}, Outcome::Editor}));

// What each argument is taken for; Name(text, line, column) carries the cursor position a +N gave.
struct ReadCase {
    std::vector<std::string> arguments;
    std::optional<std::vector<Argument>> read; ///< none: the parameter error
};

Argument Switch(const std::string& text) {
    return {Argument::Kind::Switch, text};
}

Argument Name(const std::string& text, int line = 0, int column = 0) {
    return {Argument::Kind::Name, text, line, column};
}

void PrintTo(const ReadCase& c, std::ostream* out) {
    for (const auto& a : c.arguments)
        *out << '[' << a << ']';
}

class ReadingArguments : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingArguments, TellSwitchesNamesAndPositionsApart) {
    const std::optional<std::vector<Argument>> read = ReadArguments(GetParam().arguments);
    ASSERT_EQ(read.has_value(), GetParam().read.has_value());
    if (!read) return;
    ASSERT_EQ(read->size(), GetParam().read->size());
    for (std::size_t i = 0; i < read->size(); ++i) {
        const Argument& got = (*read)[i];
        const Argument& want = (*GetParam().read)[i];
        EXPECT_EQ(got.kind, want.kind) << i;
        EXPECT_EQ(got.text, want.text) << i;
        EXPECT_EQ(got.line, want.line) << i;
        EXPECT_EQ(got.column, want.column) << i;
    }
}

using Read = std::vector<Argument>;
constexpr std::nullopt_t Refused = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadingArguments,
    testing::Values(
        // Exactly two characters make a switch, in either case; /? only first, later a pattern.
        ReadCase{{"/b", "/S", "/w", "/X"}, Read{Switch("/b"), Switch("/S"), Switch("/w"), Switch("/X")}},
        ReadCase{{"/?", "/?"}, Read{Switch("/?"), Name("/?")}},
        ReadCase{{"/BS", "/bin/x", "src/bar.c", "/etc/hosts"},
                 Read{Name("/BS"), Name("/bin/x"), Name("src/bar.c"), Name("/etc/hosts")}},
        ReadCase{{"/Q"}, Refused}, ReadCase{{"/"}, Read{Name("/")}}, ReadCase{{"//"}, Refused},
        // The Linux switches first only; any other dash word is refused, a lone dash is a name.
        ReadCase{{"-h"}, Read{Switch("-h")}}, ReadCase{{"--version"}, Read{Switch("--version")}},
        ReadCase{{"a", "-h"}, Refused}, ReadCase{{"-v"}, Refused}, ReadCase{{"--x"}, Refused},
        ReadCase{{"-"}, Read{Name("-")}},
        // "--" ends the switches: what follows is a name, whatever it looks like.
        ReadCase{{"--", "-v", "/B", "--", "+3"}, Read{Name("-v"), Name("/B"), Name("--"), Name("+3")}},
        ReadCase{{"/B", "--", "x"}, Read{Switch("/B"), Name("x")}},
        // Characters Linux allows in names.
        ReadCase{{"Notiz (1).txt", "x.txt~", "a+b.txt", "a,b;c", "\"q\"", "`"},
                 Read{Name("Notiz (1).txt"), Name("x.txt~"), Name("a+b.txt"), Name("a,b;c"), Name("\"q\""),
                      Name("`")}},
        // A position goes with the next name only, over switches and "--"; the last one counts.
        ReadCase{{"+12", "f", "g"}, Read{Name("f", 12, 1), Name("g")}},
        ReadCase{{"+2,7", "f"}, Read{Name("f", 2, 7)}}, ReadCase{{"+2:7", "f"}, Read{Name("f", 2, 7)}},
        ReadCase{{"+0", "f"}, Read{Name("f", 1, 1)}},
        ReadCase{{"+5", "/B", "--", "f"}, Read{Switch("/B"), Name("f", 5, 1)}},
        ReadCase{{"+1", "+9", "f"}, Read{Name("f", 9, 1)}},
        ReadCase{{"+99999999999999", "f"}, Read{Name("f", 1'000'000'000, 1)}},
        // Not a position: a name that starts with a plus.
        ReadCase{{"+", "+x", "+3,", "+3:x", "+-3"},
                 Read{Name("+"), Name("+x"), Name("+3,"), Name("+3:x"), Name("+-3")}},
        // A position with no name after it is a mistake.
        ReadCase{{"f", "+3"}, Refused}, ReadCase{{"+3", "/X"}, Refused}));

} // namespace
