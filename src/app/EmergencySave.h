#pragma once
// The program's last work when a signal from outside (a hang-up, a request to terminate, ...) or a
// lost terminal ends it: an emergency copy of every changed text, and a line on standard error for
// each copy.
#include <string>
#include <vector>

/// Writes the emergency copy of every changed text in the desk top's editor windows (not the
/// clipboard's; nothing in lister mode, which never writes). Returns a line ("Notkopie von FILE:
/// COPY", host paths) for each copy written, beside its file, in the current folder or the home.
std::vector<std::string> WriteEmergencyCopies();

/// Makes the emergency copies the terminal's last work before the program ends (the lines of
/// WriteEmergencyCopies go to standard error once the terminal is given back), and lets the DOS
/// layer's waits give up once a signal has asked the program to end; Release undoes both.
void TakeEmergencyExit();
void ReleaseEmergencyExit();
