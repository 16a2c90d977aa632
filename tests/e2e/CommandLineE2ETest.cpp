// The texts written before the desktop exists, and the exit codes, on a real terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <string_view>

#include "e2e/TmuxSession.h"
#include "support/PtyCapture.h"
#include "support/TempDir.h"

using testing_support::PtyCapture;
using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

// The usage text as a pane shows it from its first row.
constexpr std::string_view UsagePicture = R"(
VELUMAR V1.5   Multifile-Editor für Textdateien                                 |
Ein Texteditor für das Terminal, frei nach dem Vorbild der DOS-Zeit.            |
                                                                                |
  Syntax:  VELUMAR [/?] [/BSWX] [TextDatei] [TextDatei] [TextDatei] [...]       |
                                                                                |
  /?         zeigt diese Hilfeseite. Online Hilfe zu jedem Fenster und jeder    |
             Dialogbox (mit Querverweisen etc.) bekommen Sie im Programm        |
             durch drücken von F1                                               |
  /B         keine Sicherungskopien (.BAK) beim Speichern anlegen               |
  /S         öffnet falls vorhanden die Systemstartdateien AUTOEXEC.BAT und     |
             CONFIG.SYS und betriebssystemspezifische Systemdateien             |
  /W         öffnet die Windows Systemdateien WIN.INI, SYSTEM.INI und           |
             CONTROL.INI                                                        |
  /X         Sperrt die Menüpunkte "Neu", "Speichern", "Speichern als..." und   |
             "Verschlüsseln...", sodaß Velumar als reiner Dateilister benutzt   |
             werden kann.                                                       |
  TextDatei  ist eine Textdatei, die gleich beim Start geöffnet werden soll.    |
             Sie können mehrere Dateien durch Leerzeichen getrennt angeben.     |
             Ebenso sind Ersatzzeichen wie "*" oder "?" erlaubt.                |
                                                                                |
)";

} // namespace

TEST(CommandLineE2E, UsageTextOnTheTerminalThenExitZero) {
    for (const char* argument : {"/?", "--help", "-h"}) {
        SCOPED_TRACE(argument);
        TempDir dir;
        TmuxSession tmux({argument}, dir.Path());
        // An ASSERT leaves the whole test, so after a wrong exit code the remaining spellings are
        // not tried; the trace names the one that failed.
        ASSERT_EQ(tmux.ExitCode(), 0);
        EXPECT_TRUE(tmux.PaneIs(0, UsagePicture));
    }
}

TEST(CommandLineE2E, UsageTextGoesThroughAPipeAndIntoAFile) {
    TempDir dir;
    // The last argument is shell text put after the command. Here standard output is a pipe and
    // not the terminal, yet the pane must end up with the same rows.
    TmuxSession piped({"/?"}, dir.Path(), 80, 25, "| cat");
    ASSERT_EQ(piped.ExitCode(), 0);
    EXPECT_TRUE(piped.PaneIs(0, UsagePicture));

    TmuxSession redirected({"/?"}, dir.Path(), 80, 25, "> usage.txt");
    ASSERT_EQ(redirected.ExitCode(), 0);
    const std::string usage = dir.Read("usage.txt");
    // Only the start and the end of the file are compared, as the piped run above checks the rows
    // between. The newline straight after "Textdateien" also shows that lines are neither padded
    // with blanks nor ended with CR LF.
    EXPECT_TRUE(usage.starts_with("VELUMAR V1.5   Multifile-Editor für Textdateien\n")) << usage;
    EXPECT_TRUE(usage.ends_with("Ebenso sind Ersatzzeichen wie \"*\" oder \"?\" erlaubt.\n\n")) << usage;
    // The first row of the pane must be blank: with output redirected, the usage text may not show
    // up on the terminal as well. The string has the form of the raw pictures, a newline first and
    // a bar after the 80 columns.
    EXPECT_TRUE(redirected.PaneIs(0, "\n" + std::string(80, ' ') + "|\n"));
}

TEST(CommandLineE2E, VersionOnStandardOutputThenExitZero) {
    TempDir dir;
    TmuxSession tmux({"--version"}, dir.Path(), 80, 25, "> version.txt");
    ASSERT_EQ(tmux.ExitCode(), 0);
    // Compared as a whole, so a further line or a missing newline at the end fails too.
    EXPECT_EQ(dir.Read("version.txt"), "Velumar V1.5\n");
}

TEST(CommandLineE2E, ParameterErrorGoesToTheTerminalEvenWhenOutputIsRedirected) {
    TempDir dir;
    // The shell redirects standard output; the error goes to standard error, the terminal.
    TmuxSession tmux({"BRIEF.TXT", "/Q"}, dir.Path(), 80, 25, "> out.txt");
    // BRIEF.TXT was never written to the folder and stands before the wrong switch; the run still
    // ends with the parameter error and exit code 1.
    ASSERT_EQ(tmux.ExitCode(), 1);
    EXPECT_TRUE(tmux.PaneIs(0, R"(
Velumar V1.5                                                                    |
FEHLER: Parameter falsch angegeben! VELUMAR /? für Hilfe.                       |
)"));
    // The shell creates out.txt whatever the program does, so the empty file shows that nothing
    // went to standard output.
    EXPECT_EQ(dir.Read("out.txt"), "");
}

TEST(CommandLineE2E, ParameterErrorGoesWhereStandardErrorPoints) {
    TempDir dir;
    // A single "-v" is no short form of "--version": it ends in the same two lines and the same
    // exit code as "/Q" above.
    TmuxSession tmux({"-v"}, dir.Path(), 80, 25, "2> error.txt");
    ASSERT_EQ(tmux.ExitCode(), 1);
    EXPECT_EQ(dir.Read("error.txt"),
              "Velumar V1.5\nFEHLER: Parameter falsch angegeben! VELUMAR /? für Hilfe.\n");
}

// A terminal that cannot put the cursor anywhere would show a garbled screen: refused as a missing
// or unknown terminal is, before anything is drawn.
TEST(CommandLineE2E, TerminalWithoutCursorAddressingIsRefusedWithExitCodeTwo) {
    // Runs without tmux, which gives its panes a TERM of its own; the last argument is the
    // terminal type that the error text quotes.
    PtyCapture pty(80, 25, std::vector<std::string>{std::string(VELUMAR_BINARY_DIR) + "/velumar"}, "dumb");
    const std::string written = pty.ReadToEnd(TmuxSession::Scaled(5000));
    // The message is searched for and not compared as a whole, so the line ends a terminal turns
    // into CR LF make no difference.
    EXPECT_NE(written.find("FEHLER: Der Terminaltyp \"dumb\" kann den Cursor nicht setzen."),
              std::string::npos)
        << written;
    const int status = pty.Wait();
    // WEXITSTATUS means something only for a child that exited by itself; one ended by a signal
    // stops the test here. Code 2 keeps this refusal apart from the 1 of a parameter error.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
