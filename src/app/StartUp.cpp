/*
 * Takes the program from the command line to its exit code. RunVelumar prepares the global
 * settings and owns the terminal object; StartUp runs the checks, builds the application, opens
 * the arguments and runs the event loop. A ProgramExit ends the run before the terminal is opened,
 * and a std::runtime_error out of StartUp is reported with exit code 2.
 */
#include "app/StartUp.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "app/CommandLine.h"
#include "app/EmergencySave.h"
#include "app/ProcessArguments.h"
#include "app/TEditorApp.h"
#include "edit/FileCommandState.h"
#include "editor/TextForm.h"
#include "platform/dos/Environment.h"
#include "platform/term/TtyTerminal.h"
#include "platform/text/GermanText.h"
#include "platform/text/Locale.h"

int StartUp(TextScreen& screen, const std::function<term::Terminal&()>& openTerminal) {
    try {
        CheckCommandLine(screen);
        ShowUsage(screen);
        ShowVersion(screen);
    } catch (const ProgramExit& end) {
        return end.code;
    }
    term::Terminal& terminal = openTerminal();
    {
        TEditorApp editorApp(terminal);
        TakeEmergencyExit();
        CurrentFileName = "*.*";
        ProcessArguments();
        editorApp.Run();
        // The hook walks the desk top's windows, so it is taken out while editorApp still exists.
        ReleaseEmergencyExit();
    }
    return 0;
}

int RunVelumar(int argc, const char* const* argv) {
    dos::SetCommandLine(argc, argv);
    // New texts take the host's characters where its locale is UTF-8.
    if (TextFormsAllowed() && text::CharsetOfEnvironment() == text::LocaleCharset::Utf8)
        BlankTextForm = {TextKind::Linux, true, false};
    StandardTextScreen screen;
    // Declared outside the try so that the handler can destroy it before writing; if opening
    // failed it is empty and the reset does nothing.
    std::optional<term::TtyTerminal> terminal;
    try {
        return StartUp(screen, [&]() -> term::Terminal& { return terminal.emplace(); });
    } catch (const std::runtime_error& error) {
        // What no view caught: the terminal is missing or went away.
        terminal.reset();
        screen.WriteLine(TextStream::Error, "Velumar V1.5");
        screen.WriteLine(TextStream::Error, text::Cp437Text(std::string("FEHLER: ") + error.what()));
        return 2;
    }
}
