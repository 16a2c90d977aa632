#pragma once
// The command line's switches, file names and patterns, in order.
#include <functional>
#include <string>

class TEditWindow;

/// Handles every argument (ReadArguments): /S /W open the system-file sets, /X sets lister mode, /B
/// turns backup copies off, a name opens its file or every match of its pattern, with the cursor
/// where a +N before it asks; cascades after each one.
void ProcessArguments();

/// Opens every file matching pattern (hidden and system files too, no directories) in the order the
/// directory search returns them, until an editor reports memory short; tells when nothing matches.
/// Each window made (or none, when a file could not be opened) goes to opened.
void ExpandWildcards(const std::string& pattern, const std::function<void(TEditWindow*)>& opened);
