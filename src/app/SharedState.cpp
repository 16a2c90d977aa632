/*
 * Defines the shared variables with their values before the application is constructed.
 */
#include "app/SharedState.h"

bool WindowsFileSet = false;
TEditWindow* ClipboardWindow = nullptr;
