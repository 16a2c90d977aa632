#pragma once
// The low-memory predicate that ValidView asks; nothing runs short on the host, so it is
// a switch that tests turn on to walk every out-of-memory path.

/// True while memory counts as low.
bool LowMemory();
/// Turns the low-memory state on or off.
void SetLowMemory(bool low);
