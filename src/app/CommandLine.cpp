/*
 * Sorts the command line into switches and names with cursor positions, and answers the requests
 * that end the program at start-up. ReadArguments tries the small tests above it in a fixed order
 * and gives up on the first argument it refuses; CheckCommandLine keeps just that verdict. The
 * usage, version and error functions write their text and then leave by throwing ProgramExit.
 * ShowUsage and ShowVersion look at argument 1 alone, so the caller's order decides whether
 * "--version -v" prints the version or the error.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/dos/Environment.h"
#include "platform/text/GermanText.h"

namespace {

// A number of a cursor position: digits only, at least 1, kept from growing past any text's length.
std::optional<int> PositionNumber(std::string_view digits) {
    // The empty case covers a bare "+" and a missing number after the separator, as in "+12,".
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    constexpr long long beyondAnyText = 1'000'000'000;
    long long value = 0;
    // Capping at each digit keeps value * 10 + 9 within long long and the result within int,
    // however many digits are typed.
    for (char digit : digits)
        value = std::min(value * 10 + (digit - '0'), beyondAnyText);
    return static_cast<int>(std::max(value, 1LL));
}

// +N, +N,C or +N:C as nano, vi and less write it; anything else starting with '+' is a name.
std::optional<std::pair<int, int>> CursorPosition(std::string_view argument) {
    if (!argument.starts_with('+')) return std::nullopt;
    argument.remove_prefix(1);
    const std::size_t split = argument.find_first_of(",:");
    const std::optional<int> line = PositionNumber(argument.substr(0, split));
    if (!line) return std::nullopt;
    // This has to come before split + 1, which would wrap round to 0 for npos and read the line
    // number again as the column.
    if (split == std::string_view::npos) return std::pair{*line, 1};
    const std::optional<int> column = PositionNumber(argument.substr(split + 1));
    if (!column) return std::nullopt;
    return std::pair{*line, *column};
}

bool IsSwitch(std::string_view argument, bool first) {
    static constexpr std::string_view letters = "?BbSsWwXx";
    if (argument.size() == 2 && argument[0] == '/' && letters.find(argument[1]) != std::string_view::npos)
        return argument[1] != '?' || first;
    return first && (argument == "--help" || argument == "-h" || argument == "--version");
}

// A dash before anything, or a slash and one character: meant as a switch, so never a file of that name.
bool LooksLikeSwitch(std::string_view argument) {
    // A lone "-" passes as a name, and so does a longer path such as "/etc/hosts".
    return (argument.size() > 1 && argument[0] == '-') || (argument.size() == 2 && argument[0] == '/');
}

} // namespace

std::optional<std::vector<Argument>> ReadArguments(const std::vector<std::string>& arguments) {
    std::vector<Argument> read;
    std::pair<int, int> position{0, 0}; // line 0: no position waits for its name
    bool switches = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (switches && argument == "--") {
            switches = false;
        } else if (const auto cursor = CursorPosition(argument); switches && cursor) {
            // A later position replaces an earlier one that is still waiting; a switch in between
            // leaves it alone.
            position = *cursor;
        } else if (switches && IsSwitch(argument, i == 0)) {
            read.push_back({Argument::Kind::Switch, argument});
        } else if (switches && LooksLikeSwitch(argument) && argument != "/?") {
            return std::nullopt;
        } else {
            read.push_back({Argument::Kind::Name, argument, position.first, position.second});
            position = {0, 0};
        }
    }
    if (position.first != 0) return std::nullopt;
    return read;
}

std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> arguments;
    // Counting starts at 1 because parameter 0 is the program's own name.
    for (int i = 1; i <= dos::ParamCount(); ++i)
        arguments.push_back(dos::ParamStr(i));
    return arguments;
}

void CheckCommandLine(TextScreen& screen) {
    if (!ReadArguments(CommandLineArguments())) ParameterError(screen);
}

void ParameterError(TextScreen& screen) {
    screen.WriteLine(TextStream::Error, "Velumar V1.5");
    screen.WriteLine(TextStream::Error,
                     text::Cp437Text("FEHLER: Parameter falsch angegeben! VELUMAR /? für Hilfe."));
    // Thrown after both lines are written; throwing instead of returning is also what keeps the
    // [[noreturn]] promise.
    throw ProgramExit{1};
}

void ShowUsage(TextScreen& screen) {
    const std::string first = dos::ParamStr(1);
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
    // The table is kept readable in the source and converted line by line as it is written.
    for (std::string_view line : usage)
        screen.WriteLine(TextStream::Output, text::Cp437Text(line));
    throw ProgramExit{0};
}

void ShowVersion(TextScreen& screen) {
    if (dos::ParamStr(1) != "--version") return;
    screen.WriteLine(TextStream::Output, "Velumar V1.5");
    throw ProgramExit{0};
}
