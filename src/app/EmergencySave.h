#pragma once
// The program's last work when a hang-up or a request to terminate ends it: an emergency copy of
// every changed text.

/// Writes the emergency copy of every changed text in the desk top's editor windows (not the
/// clipboard's; nothing in lister mode, which never writes).
void WriteEmergencyCopies();

/// Makes WriteEmergencyCopies the terminal's last work before the program ends, and lets the DOS
/// layer's waits give up once a signal has asked the program to end; Release undoes both.
void TakeEmergencyExit();
void ReleaseEmergencyExit();
