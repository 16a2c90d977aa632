/*
 * Checks how the command line and the host's environment look to a DOS program: text in CP437,
 * search paths and the shell as DOS paths. Both are state of the whole process. Variable therefore
 * sets each environment value for one scope, while the arguments given to SetCommandLine are left
 * in place.
 */
#include "platform/dos/Environment.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(Environment, ArgumentsArriveInCp437) {
    const char* argv[] = {"velumar", "/B",
                          "\xC3\x9C"
                          "bung.txt",
                          "a\xE2\x82\xAC.txt"}; // Übung.txt, a€.txt
    dos::SetCommandLine(4, argv);
    EXPECT_EQ(dos::ParamCount(), 3);
    EXPECT_EQ(dos::ParamStr(1), "/B");
    EXPECT_EQ(dos::ParamStr(2), "\x9A"
                                "bung.txt");
    EXPECT_EQ(dos::ParamStr(3), "a\x1A"
                                "20AC\x1A.txt"); // the exact form of €, never a wildcard
    // An index past the last argument gives an empty string, not an error.
    EXPECT_EQ(dos::ParamStr(4), "");
    // Argument 0 is the executable's path, not the "velumar" passed in argv.
    EXPECT_EQ(dos::ParamStr(0), dos::ProgramPath());
}

TEST(Environment, ProgramPathIsTheExecutableInDosForm) {
    const std::string path = dos::ProgramPath();
    EXPECT_EQ(path.substr(0, 3), "C:\\");
    // Relies on the test executable being called dos_tests.
    EXPECT_TRUE(path.ends_with("\\dos_tests")) << path;
}

// Sets a variable for one test and puts the old value back.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable for the scope.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Variable() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::string old_;
};

TEST(Environment, PathComesInDosForm) {
    Variable path("PATH", "/usr/local/bin::/bin:tools/bin");
    // The empty element is dropped, and a relative directory gets no drive.
    EXPECT_EQ(dos::GetEnv("PATH"), "C:\\usr\\local\\bin;C:\\bin;tools\\bin");
}

TEST(Environment, ValuesComeInCp437) {
    Variable help("VLM_HELP", "/opt/hilfe/Übersicht");
    // Only the characters are converted here; the slashes stay, unlike those in PATH.
    EXPECT_EQ(dos::GetEnv("VLM_HELP"), "/opt/hilfe/\x9A"
                                       "bersicht");
    Variable none("VLM_NICHT_DA", nullptr);
    EXPECT_EQ(dos::GetEnv("VLM_NICHT_DA"), "");
}

TEST(Environment, ComspecFallsBackToTheHostShell) {
    Variable comspec("COMSPEC", nullptr);
    {
        // The inner scope restores SHELL before the second case removes it.
        Variable shell("SHELL", "/bin/bash");
        EXPECT_EQ(dos::GetEnv("COMSPEC"), "C:\\bin\\bash");
    }
    Variable shell("SHELL", nullptr);
    EXPECT_EQ(dos::GetEnv("COMSPEC"), "C:\\bin\\sh");
}

} // namespace
