/*
 * Holds the state the file commands share; only a name that equals a switch exactly is reset.
 */
#include "edit/FileCommandState.h"

std::string CurrentFileName = "*.*";
bool ListerMode = false;
bool StopOpening = false;

void ForgetSwitchInCurrentFileName() {
    for (const char* switchText : {"/s", "/S", "/x", "/X", "/w", "/W", "/b", "/B"})
        if (CurrentFileName == switchText) CurrentFileName = "*.*";
}
