/*
 * Holds one process-wide flag, off until SetLowMemory turns it on.
 */
#include "platform/ui/core/Memory.h"

namespace {
bool lowMemory = false;
}

bool LowMemory() {
    return lowMemory;
}

void SetLowMemory(bool low) {
    lowMemory = low;
}
