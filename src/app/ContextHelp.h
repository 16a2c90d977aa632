#pragma once
// Help on F1: the help file beside the program, and the help step of the application's GetEvent.
#include <string>

#include "platform/ui/core/Event.h"

/// True only while the help command is served, so F1 inside the help window opens no second one.
extern bool HelpActive;

/// Set once "VLM_HELP" switched help off; it stays off for the rest of the run.
extern bool HelpSwitchedOff;

/// Where FindHelpFile takes the program's own path from: dos::ProgramPath, unless a test puts
/// the program somewhere else.
extern std::string (*HelpProgramPath)();

/// The full path of "VLMHELP.HLP" in the current directory, else in the program's directory;
/// empty when neither has one.
std::string FindHelpFile();

/// The help step of GetEvent: a cmContextHelp event opens the help window modally on the
/// application's current help context and is cleared; "VLM_HELP" = "N" or "n" switches help off
/// for the rest of the run, and a missing or damaged help file is reported in an error box.
void ContextHelp(TEvent& event);
