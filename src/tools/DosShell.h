#pragma once
// The DOS shell: the editor waits in memory while the user works at the command interpreter's
// prompt, marked "[VELUMAR] ", and comes back with EXIT.
#include <string_view>

/// Whether the shell's prompt gets its mark: not below DOS 5 unless it is DR DOS, and not when
/// COMSPEC contains the capitals "PTS".
bool ShellPromptMarked(int dosMajor, bool drDos, std::string_view comspec);

/// Handler of cmDosShell: suspends the application, runs COMSPEC without arguments (PROMPT marked
/// in the master environment meanwhile), then restores PROMPT and redraws everything.
void RunDosShell();
