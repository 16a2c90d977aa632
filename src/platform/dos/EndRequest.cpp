/*
 * Asks the program's hook, if set, whether it should end.
 */
#include "platform/dos/EndRequest.h"

namespace dos {

EndRequestHook EndRequested = nullptr;

bool ProgramIsEnding() {
    return EndRequested != nullptr && EndRequested();
}

} // namespace dos
