#include "app/SharedState.h"

std::string CurrentFileName = "*.*";
bool ListerMode = false;
bool StopOpening = false;
bool WindowsFileSet = false;
TEditWindow* ClipboardWindow = nullptr;

void ForgetSwitchInCurrentFileName() {
    for (const char* switchText : {"/s", "/S", "/x", "/X", "/w", "/W", "/b", "/B"})
        if (CurrentFileName == switchText) CurrentFileName = "*.*";
}
