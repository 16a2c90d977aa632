#include "app/SharedState.h"

std::string CurrentFileName = "*.*";
bool ListerMode = false;
bool StopOpening = false;
bool WindowsFileSet = false;
TEditWindow* ClipboardWindow = nullptr;
