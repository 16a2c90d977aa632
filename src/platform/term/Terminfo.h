#pragma once
// Loading a terminfo entry, kept apart from the rest: ncurses' <term.h> takes the name term.
namespace terminfo {

/// Loads the entry of terminal type name (TERM's for nullptr) for tigetstr, tigetnum and tiparm,
/// in place of the one loaded before; false when there is no such entry.
bool Load(const char* name);

} // namespace terminfo
