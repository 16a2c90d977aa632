#pragma once
// The command line's switches, file names and patterns, in order.
#include <string>

/// Handles every argument: /S /W open the system-file sets, /X sets lister mode, /B turns backup
/// copies off, anything else opens a file or every match of a pattern; cascades after each one.
void ProcessArguments();

/// Opens every file matching pattern (hidden and system files too, no directories) in the order the
/// directory search returns them, until an editor reports memory short; tells when nothing matches.
void ExpandWildcards(const std::string& pattern);
