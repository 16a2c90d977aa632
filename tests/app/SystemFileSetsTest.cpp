// The /S and /W file sets: which files are searched where, and under which names they open.
#include "app/SystemFileSets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/AppScenario.h"
#include "app/SharedState.h"
#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/dos/DosPath.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// Sets an environment variable (or removes it) for one test and puts the old value back.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        Set(value);
    }
    ~EnvironmentVariable() { Set(saved_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> saved_;
};

// The current directory holds a few of the files, BIN and ETC (both on the PATH) the others; BIN
// has a directory named WIN.INI in front of ETC's file.
void WriteTree(const TempDir& dir) {
    for (const char* name : {"PROTOCOL.INI", "CONFIG.SYS", "MOUSE.INI"})
        dir.Write(name, "aktuell\r\n");
    for (const char* name : {"MSMAIL.INI", "MEMMAKER.STS", "TASKMAX.INI", "DRDOS.INI", "TASKMGR.INI",
                             "NWDOS.INI", "CONTROL.INI"})
        dir.Write(std::string("BIN/") + name, "bin\r\n");
    for (const char* name : {"DBLSPACE.INI", "SETUP.INI", "SYSTEM.INI", "WIN.INI"})
        dir.Write(std::string("ETC/") + name, "etc\r\n");
    std::filesystem::create_directories(dir.Path() / "BIN" / "WIN.INI");
}

// BIN by its full path, ETC relative with a trailing separator ("ETC\" in DOS form).
std::string HostPathOf(const TempDir& dir) {
    return (dir.Path() / "BIN").string() + ":ETC/";
}

struct FileSetCase {
    std::vector<std::string> arguments;
    std::optional<std::string> os;
    bool withPath;
    std::vector<std::string> windows; ///< front to back
};

void PrintTo(const FileSetCase& c, std::ostream* out) {
    for (const auto& a : c.arguments)
        *out << '[' << a << ']';
    *out << " OS=" << c.os.value_or("(none)") << (c.withPath ? " with PATH" : " without PATH");
}

class FileSets : public testing::TestWithParam<FileSetCase> {};

TEST_P(FileSets, OpenTheFilesFoundInOrderLastOnTop) {
    TempDir dir;
    WriteTree(dir);
    EnvironmentVariable os("OS", GetParam().os);
    EnvironmentVariable path("PATH", GetParam().withPath ? std::optional(HostPathOf(dir)) : std::nullopt);
    term::HeadlessTerminal terminal;
    std::vector<std::string> windows;
    bool windowsFileSet = true;
    terminal.PushCallback([&] {
        windows = OpenFileNames(dir.Path());
        windowsFileSet = WindowsFileSet;
    });
    Type(terminal, "<Alt-X>");
    RunApp(GetParam().arguments, terminal, dir.Path());
    EXPECT_EQ(windows, GetParam().windows);
    EXPECT_FALSE(windowsFileSet);
}

const std::vector<std::string> MsDosSet = {"C:\\CONFIG.SYS", "BIN\\MEMMAKER.STS", "ETC\\DBLSPACE.INI",
                                           "PROTOCOL.INI", "BIN\\MSMAIL.INI"};

INSTANTIATE_TEST_SUITE_P(
    Arguments, FileSets,
    testing::Values(
        FileSetCase{{"/S"}, std::nullopt, true, MsDosSet},
        FileSetCase{{"/S"}, "DRDOS", true, {"C:\\CONFIG.SYS", "BIN\\DRDOS.INI", "BIN\\TASKMAX.INI"}},
        FileSetCase{{"/s"},
                    "NWDOS",
                    true,
                    {"C:\\CONFIG.SYS", "BIN\\NWDOS.INI", "ETC\\SETUP.INI", "BIN\\TASKMGR.INI"}},
        // OS is compared exactly.
        FileSetCase{{"/S"}, "drdos", true, MsDosSet},
        // Without PATH only the current directory is searched.
        FileSetCase{{"/S"}, std::nullopt, false, {"C:\\CONFIG.SYS", "PROTOCOL.INI"}},
        FileSetCase{{"/s", "/S"},
                    std::nullopt,
                    false,
                    {"C:\\CONFIG.SYS", "PROTOCOL.INI", "C:\\CONFIG.SYS", "PROTOCOL.INI"}},
        // The directory WIN.INI on the PATH is passed over for the file further on.
        FileSetCase{
            {"/W"}, std::nullopt, true, {"ETC\\WIN.INI", "ETC\\SYSTEM.INI", "BIN\\CONTROL.INI", "MOUSE.INI"}},
        // The Windows set leaves the flag clear, so a following /S opens the system set.
        FileSetCase{{"/w", "/S"}, std::nullopt, false, {"C:\\CONFIG.SYS", "PROTOCOL.INI", "MOUSE.INI"}}));

TEST(StartUpFiles, FoundHereOpensEmptyUnderItsRootPathAndWritesNothing) {
    TempDir dir;
    dir.Write("CONFIG.SYS", "DEVICE=HIMEM.SYS\r\n");
    EnvironmentVariable path("PATH", std::nullopt);
    term::HeadlessTerminal terminal;
    unsigned length = 1;
    terminal.PushCallback([&] {
        const std::vector<TEditWindow*> windows = VisibleEditWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0]->editor->fileName, "C:\\CONFIG.SYS");
        length = windows[0]->editor->bufLen;
    });
    Type(terminal, "<Alt-X>");
    RunApp({"/S"}, terminal, dir.Path());
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(std::filesystem::exists("/CONFIG.SYS"));
    EXPECT_EQ(dir.Read("CONFIG.SYS"), "DEVICE=HIMEM.SYS\r\n");
}

} // namespace
