#pragma once
// What the file commands share: the remembered name, lister mode and the stop of a wildcard's opening.
#include <string>

/// The remembered file name or pattern the file dialogs start with (at most 79 characters typed).
extern std::string CurrentFileName;
/// Start-up can leave a switch ("/X") in CurrentFileName; the file dialogs then start with "*.*".
void ForgetSwitchInCurrentFileName();
/// Set by /X: the commands that create or change files stay disabled.
extern bool ListerMode;
/// Set when an editor reports memory short; ends the opening of a wildcard's matches.
extern bool StopOpening;
