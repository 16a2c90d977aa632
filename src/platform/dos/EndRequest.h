#pragma once
// Whether the program has been asked to end (a hang-up, a request to terminate): a device write or
// a wait that a signal broke off then gives up instead of waiting on, so the program can end.
namespace dos {

/// Answers whether the program is to end; set by the program, none means never.
using EndRequestHook = bool (*)();
extern EndRequestHook EndRequested;

/// True when a hook is set and answers that the program is to end.
bool ProgramIsEnding();

} // namespace dos
