// The program as everyone's $EDITOR: the programs that call an editor pass it absolute paths, names
// without extensions and +LINE, and go on with what it saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "e2e/TmuxSession.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

// Runs a shell command line in folder and returns what it wrote to standard output.
std::string Shell(const std::filesystem::path& folder, const std::string& line) {
    const std::string command = "cd '" + folder.string() + "' && " + line;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

// A repository of its own, untouched by the user's and the system's git settings.
const std::string Git = "GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null git";

void MakeRepository(const std::filesystem::path& folder, int commits) {
    Shell(folder, Git + " init -q && " + Git + " config user.name Ute && " + Git +
                      " config user.email ute@example.org");
    for (int i = 1; i <= commits; ++i)
        Shell(folder, "echo " + std::to_string(i) + " > datei.txt && " + Git + " add datei.txt && " + Git +
                          " commit -q -m Fassung" + std::to_string(i));
    if (commits == 0) Shell(folder, "echo neu > datei.txt && " + Git + " add datei.txt");
}

TEST(EditorClientsE2E, GitCommitTakesTheMessageTypedInTheEditor) {
    TempDir dir;
    MakeRepository(dir.Path(), 0);
    TmuxSession tmux(dir.Path(), {"GIT_EDITOR=" + TmuxSession::Program() + " " + Git + " commit -q"});
    ASSERT_TRUE(tmux.WaitFor("COMMIT_EDITMSG")) << tmux.Picture();
    tmux.Type("Erste Fassung: Grüße für € 5<F2><Alt-X>");
    ASSERT_EQ(tmux.ExitCode(), 0) << tmux.Picture();
    // The message file is a Linux text: what was typed is saved as UTF-8.
    EXPECT_EQ(Shell(dir.Path(), Git + " log -1 --format=%s"), "Erste Fassung: Grüße für € 5\n");
}

TEST(EditorClientsE2E, GitRebaseSquashesWhereTheListSaysSo) {
    TempDir dir;
    MakeRepository(dir.Path(), 3);
    TmuxSession tmux(dir.Path(),
                     {"GIT_EDITOR=" + TmuxSession::Program() + " " + Git + " rebase -q -i HEAD~2"});
    ASSERT_TRUE(tmux.WaitFor("git-rebase-todo")) << tmux.Picture();
    tmux.Type("<Down><Del><Del><Del><Del>squash<F2><Alt-X>");
    // Then the message of the squashed commit, taken as git offers it.
    ASSERT_TRUE(tmux.WaitFor("COMMIT_EDITMSG")) << tmux.Picture();
    tmux.Type("<Alt-X>");
    ASSERT_EQ(tmux.ExitCode(), 0) << tmux.Picture();
    EXPECT_EQ(Shell(dir.Path(), Git + " log --format=%s"), "Fassung2\nFassung1\n");
    EXPECT_EQ(Shell(dir.Path(), "cat datei.txt"), "3\n");
}

TEST(EditorClientsE2E, CrontabInstallsTheLineAdded) {
    TempDir dir;
    // The superuser edits the table of the user nobody rather than its own.
    const std::string crontab = geteuid() == 0 ? "crontab -u nobody" : "crontab";
    const std::string before = Shell(dir.Path(), crontab + " -l 2>/dev/null");
    // crontab takes a table whose time stamp is the one it wrote as unchanged, to the second; a person
    // takes longer than this test, so the stamp is set apart once the program has saved.
    const std::filesystem::path editor =
        dir.Write("editor", "#!/bin/sh\n" + TmuxSession::Program() + " \"$@\" && touch -d @0 \"$1\"\n");
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    {
        TmuxSession tmux(dir.Path(), {"EDITOR=" + editor.string() + " " + crontab + " -e"});
        // The window's title; crontab itself may tell first that there is no table yet.
        ASSERT_TRUE(tmux.WaitFor("\\crontab")) << tmux.Picture();
        tmux.Type("<Ctrl-PgDn>0 5 * * * /bin/true<Enter><F2><Alt-X>");
        EXPECT_EQ(tmux.ExitCode(), 0) << tmux.Picture();
    }
    const std::string after = Shell(dir.Path(), crontab + " -l");
    EXPECT_NE(after.find("\n0 5 * * * /bin/true\n"), std::string::npos) << after;
    dir.Write("before", before);
    Shell(dir.Path(), before.empty() ? crontab + " -r" : crontab + " before");
}

TEST(EditorClientsE2E, LessOpensTheEditorAtTheLineShownWithV) {
    TempDir dir;
    std::string lines;
    for (int i = 1; i <= 100; ++i)
        lines += "Zeile " + std::to_string(i) + "\n";
    dir.Write("ZEILEN.TXT", lines);
    TmuxSession tmux(dir.Path(), {"env -u LESS -u LESSEDIT -u VISUAL EDITOR=" + TmuxSession::Program() +
                                  " less ZEILEN.TXT"});
    ASSERT_TRUE(tmux.WaitFor("Zeile 24")) << tmux.Picture();
    tmux.Type("50g");
    ASSERT_TRUE(tmux.WaitFor("Zeile 73")) << tmux.Picture();
    tmux.Type("v");
    ASSERT_TRUE(tmux.WaitFor("\\ZEILEN.TXT")) << tmux.Picture();
    // less passes the line in the middle of its page; the cursor stands on it.
    ASSERT_TRUE(tmux.WaitFor(":1 ")) << tmux.Picture();
    const std::vector<std::string> rows = tmux.Rows();
    const std::string& frame = rows[23];
    const std::size_t colon = frame.find(":1 ");
    ASSERT_NE(colon, std::string::npos) << tmux.Picture();
    const std::size_t start = frame.find_last_not_of("0123456789", colon - 1) + 1;
    const int line = std::stoi(frame.substr(start, colon - start));
    EXPECT_GE(line, 50);
    EXPECT_LE(line, 73);
    tmux.Type("<Alt-X>");
    ASSERT_TRUE(tmux.WaitGone("\\ZEILEN.TXT")) << tmux.Picture();
    tmux.Type("q");
    EXPECT_EQ(tmux.ExitCode(), 0) << tmux.Picture();
}

TEST(EditorClientsE2E, BashFcRunsTheCommandAsEdited) {
    TempDir dir;
    TmuxSession tmux(dir.Path(),
                     {"FCEDIT=" + TmuxSession::Program() + " PS1='$ ' bash --norc --noprofile -i"});
    ASSERT_TRUE(tmux.WaitFor("$ ")) << tmux.Picture();
    tmux.Type("echo eins<Enter>");
    ASSERT_TRUE(tmux.WaitFor("$ echo eins")) << tmux.Picture();
    tmux.Type("fc<Enter>");
    ASSERT_TRUE(tmux.WaitFor("bash-fc")) << tmux.Picture();
    // The output in capitals shows that bash ran the command as saved.
    tmux.Type("<End> zwei | tr a-z A-Z<F2><Alt-X>");
    ASSERT_TRUE(tmux.WaitFor("EINS ZWEI")) << tmux.Picture();
    tmux.Type("exit<Enter>");
    EXPECT_EQ(tmux.ExitCode(), 0) << tmux.Picture();
}

} // namespace
