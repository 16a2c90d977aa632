#pragma once
// The framework's answer to DOS critical errors: one line over the bottom line of the screen with the
// message and "~Enter~ Weiter ~Esc~ Zurück"; Enter retries, Esc fails. While a device keeps the
// program waiting, the screen follows resizes and Esc stops the wait.
#include <string>
#include <string_view>

#include "platform/dos/CriticalError.h"

/// The message of a critical-error code (0 to 15) with %c replaced by where: the drive letter, or the
/// name of the device in question; other codes give the message of code 12.
std::string SystemErrorMessage(int code, std::string_view where);

/// Shows the message over the bottom line of the running application's screen, waits for Enter
/// (Retry) or Esc (Fail) and restores the line; Fail at once when no application is running.
dos::CriticalAnswer SystemError(int code, std::string_view where);

/// While a device keeps the program waiting: takes the user's next event, if one came, and lays the
/// screen out again after a resize; true for Esc (stop waiting). Other keys are dropped: the program
/// is busy.
bool SystemWait();

/// Makes SystemError the DOS layer's critical-error handler and SystemWait its wait hook.
void InitSysError();
