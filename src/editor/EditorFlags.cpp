/*
 * Sets the shared options' starting bits; searches ignore case at first.
 */
#include "editor/EditorFlags.h"

std::uint16_t EditorFlags = efBackupFiles | efPromptOnReplace;
