#pragma once
// Loading an editor's text from a file and saving it back, with the ".BAK" copy.
#include <string>

#include "editor/TextForm.h"
#include "platform/dos/FileIO.h"

class GapBuffer;

/// Makes the file (a DOS path) the editor's whole text in the form its bytes call for (TextForm.h;
/// "VLM_UTF8" = "N" keeps every file as bytes), cursor at 0, unmodified, and sets form. A file that
/// does not exist gives an empty text and succeeds; a read-only file is loaded. The file is read once,
/// into the text's memory. A DOS text of more than 65,520 bytes (only with "VLM_UTF8" = "N"), a pool
/// too full or no memory for a Linux text asks edOutOfMemory, a directory or unreadable file
/// edReadError with the file name; both fail with an empty text.
bool LoadTextFile(GapBuffer& editor, const std::string& fileName, TextForm& form);

/// The editor's text as its file holds it in form, in the three pieces it lies in (the byte order
/// mark, the text before the gap, the text after it): what saving writes and what the copies keep.
struct FileParts {
    std::string_view prefix, before, after;
};
FileParts FilePartsOf(const GapBuffer& editor, TextForm form);

/// Writes the text to the file (a DOS path) in form: an unchanged text gives back the bytes it was
/// loaded from. With efBackupFiles the old file is kept under its backup name (dos::BackupPathOf:
/// BRIEF.BAK, or BRIEF.TXT.BAK where another file has the stem BRIEF; none in /tmp).
/// Success clears modified; failure asks edCreateError or edWriteError with the file name and leaves
/// modified and the old file as they were. backupMissing, when given, tells whether a backup was
/// asked for but could not be made (the save went ahead); goOnWithoutBackup, when given, is asked
/// first where that is known before the old file goes, and false leaves everything as it was.
bool SaveTextFile(GapBuffer& editor, const std::string& fileName, TextForm form,
                  bool* backupMissing = nullptr, const dos::BackupQuestion& goOnWithoutBackup = {});
