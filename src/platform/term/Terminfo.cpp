/*
 * Makes a named terminfo entry current and frees the one it replaces, only after setupterm has
 * succeeded.
 */
#include "platform/term/Terminfo.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

#include <unistd.h>

namespace terminfo {

bool Load(const char* name) {
    TERMINAL* previous = cur_term;
    int error = 0;
    // Given &error, setupterm returns on failure instead of ending the process.
    if (setupterm(name, STDOUT_FILENO, &error) != OK) return false;
    if (previous != nullptr && previous != cur_term) del_curterm(previous);
    return true;
}

} // namespace terminfo
