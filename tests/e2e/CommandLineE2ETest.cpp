// The texts written before the desktop exists, and the exit codes, on a real terminal.
#include <gtest/gtest.h>

#include "e2e/TmuxSession.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

TEST(CommandLineE2E, UsageTextOnTheTerminalThenExitZero) {
    TempDir dir;
    TmuxSession tmux({"/?"}, dir.Path());
    ASSERT_EQ(tmux.ExitCode(), 0);
    EXPECT_TRUE(tmux.PaneIs(0, R"(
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
)"));
}

TEST(CommandLineE2E, ParameterErrorGoesToTheTerminalEvenWhenOutputIsRedirected) {
    TempDir dir;
    // The shell redirects standard output; the texts must still reach the terminal.
    TmuxSession tmux({"BRIEF.TXT", "C:/TEXTE/BRIEF.TXT"}, dir.Path(), 80, 25, "out.txt");
    ASSERT_EQ(tmux.ExitCode(), 1);
    EXPECT_TRUE(tmux.PaneIs(0, R"(
Velumar V1.5                                                                    |
FEHLER: Parameter falsch angegeben! VELUMAR /? für Hilfe.                       |
)"));
    EXPECT_EQ(dir.Read("out.txt"), "");
}
