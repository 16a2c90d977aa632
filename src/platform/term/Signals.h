#pragma once
// The process's signals while a program has the terminal. Every signal from outside whose default
// action ends the process (hang-up, terminate, interrupt, quit, the user, alarm and limit signals,
// the real-time ones) is noted and wakes the event loop, which ends the program in normal context
// after its last work (the emergency copies of its texts); a second one changes nothing. The
// signals of a fault or an abort give the terminal back first and end it at once; SIGPIPE and
// SIGXFSZ are ignored, so the write fails with EPIPE or EFBIG.
#include <string_view>
#include <termios.h>

namespace term {

/// Notes the handlers in place before the terminal library puts its own on some signals.
void SaveSignalHandlers();
/// Installs the program's handlers and the wake pipe. bytes (cut to 512) and shellModes give the
/// terminal back, from a handler too.
void TakeSignals(std::string_view restoreBytes, const termios& shellModes);
/// New bytes that give the terminal back, for the signals taken.
void SetRestoreBytes(std::string_view restoreBytes);
/// Puts the handlers found by SaveSignalHandlers back.
void GiveSignalsBack();
/// Whether the terminal is in the program's modes, so that ending must give it back.
void SetProgramModes(bool on);
/// Gives the terminal back if it is in the program's modes; safe in a signal handler.
void RestoreTerminalNow();

/// The read end of the wake pipe: 'W' resize, 'Z' stop, 'C' continue, 'E' end the program.
int WakeFd();
/// Empties the wake pipe.
void DrainWakePipe();

/// The signal that asked the program to end, 0 while none did.
int EndSignal();

/// The program's last work before it ends (the emergency copies of its texts); set by the program.
using EndHook = void (*)();
void SetEndHook(EndHook hook);

/// Ends the program: runs the end hook once, gives the terminal back and ends as signal sig would.
/// Ending signals during the end hook are only noted: the texts are copied before the end comes.
[[noreturn]] void EndProgram(int sig);

} // namespace term
