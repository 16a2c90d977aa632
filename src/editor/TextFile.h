#pragma once
// Loading an editor's text from a file and saving it back, with the ".BAK" copy.
#include <string>

#include "editor/TextForm.h"

class GapBuffer;

/// Makes the file (a DOS path) the editor's whole text in the form its bytes call for (TextForm.h;
/// "VLM_UTF8" = "N" keeps every file as bytes), cursor at 0, unmodified, and sets form. A file that
/// does not exist gives an empty text and succeeds; a read-only file is loaded. The file is read once,
/// into the text's memory. A DOS text of more than 65,520 bytes (only with "VLM_UTF8" = "N"), a pool
/// too full or no memory for a Linux text asks edOutOfMemory, a directory or unreadable file
/// edReadError with the file name; both fail with an empty text.
bool LoadTextFile(GapBuffer& editor, const std::string& fileName, TextForm& form);

/// Writes the text to the file (a DOS path) in form: an unchanged text gives back the bytes it was
/// loaded from. With efBackupFiles the old file is kept as the same name with the extension ".BAK".
/// Success clears modified; failure asks edCreateError or edWriteError with the file name and leaves
/// modified and the old file as they were. backupMissing, when given, tells whether a backup was
/// asked for but could not be made (the save went ahead).
bool SaveTextFile(GapBuffer& editor, const std::string& fileName, TextForm form,
                  bool* backupMissing = nullptr);
