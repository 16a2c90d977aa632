/*
 * Screens the command line before the terminal is opened. CheckCommandLine has to run first,
 * because it ends the program at a bad argument before ShowUsage or ShowVersion can react to the
 * first one. Every early end is a thrown ProgramExit, which StartUp turns into the exit code, so a
 * plain return from these functions means that start-up goes on.
 */
#include "app/CommandLine.h"

#include <string>

#include "platform/dos/Environment.h"
#include "platform/text/GermanText.h"

// "/x" passes because it becomes "/X", "src/main.c" fails because 'M' is no switch letter, and
// "docs/" fails because nothing follows its slash. An empty argument passes, as the loop never
// runs.
bool ArgumentAcceptable(std::string_view argument) {
    static constexpr std::string_view forbidden = ",;~+\"()`";
    static constexpr std::string_view switches = "?BSWX";
    const std::string upper = text::UpperCaseGerman(argument);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (forbidden.find(upper[i]) != std::string_view::npos) return false;
        // Only the character right after a slash is looked at: /BS passes here.
        if (upper[i] == '/' &&
            (i + 1 == upper.size() || switches.find(upper[i + 1]) == std::string_view::npos))
            return false;
    }
    return true;
}

void CheckCommandLine(TextScreen& screen) {
    // ParameterError does not return, so the first unacceptable argument ends the loop and the
    // error text appears once.
    for (int i = 1; i <= dos::ParamCount(); ++i)
        if (!ArgumentAcceptable(dos::ParamStr(i))) ParameterError(screen);
}

void ParameterError(TextScreen& screen) {
    screen.WriteLine(TextStream::Error, "Velumar V1.5");
    screen.WriteLine(TextStream::Error,
                     text::Cp437Text("FEHLER: Parameter falsch angegeben! VELUMAR /? für Hilfe."));
    throw ProgramExit{1};
}

void ShowUsage(TextScreen& screen) {
    const std::string first = dos::ParamStr(1);
    // The comparison is exact and covers argument 1 alone: "/?" in second place passes the check
    // but shows no usage text.
    if (first != "/?" && first != "--help" && first != "-h") return;
    static constexpr std::string_view usage[] = {
        "VELUMAR V1.5   Multifile-Editor für Textdateien",
        "Ein Texteditor für das Terminal, frei nach dem Vorbild der DOS-Zeit.",
        "",
        "  Syntax:  VELUMAR [/?] [/BSWX] [TextDatei] [TextDatei] [TextDatei] [...]",
        "",
        "  /?         zeigt diese Hilfeseite. Online Hilfe zu jedem Fenster und jeder",
        "             Dialogbox (mit Querverweisen etc.) bekommen Sie im Programm",
        "             durch drücken von F1",
        "  /B         keine Sicherungskopien (.BAK) beim Speichern anlegen",
        "  /S         öffnet falls vorhanden die Systemstartdateien AUTOEXEC.BAT und",
        "             CONFIG.SYS und betriebssystemspezifische Systemdateien",
        "  /W         öffnet die Windows Systemdateien WIN.INI, SYSTEM.INI und",
        "             CONTROL.INI",
        "  /X         Sperrt die Menüpunkte \"Neu\", \"Speichern\", \"Speichern als...\" und",
        "             \"Verschlüsseln...\", sodaß Velumar als reiner Dateilister benutzt",
        "             werden kann.",
        "  TextDatei  ist eine Textdatei, die gleich beim Start geöffnet werden soll.",
        "             Sie können mehrere Dateien durch Leerzeichen getrennt angeben.",
        "             Ebenso sind Ersatzzeichen wie \"*\" oder \"?\" erlaubt.",
        "",
    };
    for (std::string_view line : usage)
        screen.WriteLine(TextStream::Output, text::Cp437Text(line));
    // Throwing instead of calling exit unwinds the stack, so the caller's objects are destroyed
    // normally.
    throw ProgramExit{0};
}

void ShowVersion(TextScreen& screen) {
    if (dos::ParamStr(1) != "--version") return;
    screen.WriteLine(TextStream::Output, "Velumar V1.5");
    throw ProgramExit{0};
}
