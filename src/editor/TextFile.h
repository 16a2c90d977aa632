#pragma once
// Loading an editor's text from a file and saving it back, with the ".BAK" copy.
#include <string>

class GapBuffer;

/// Makes the bytes of the file (a DOS path) the editor's whole text, cursor at 0, unmodified. A file
/// that does not exist gives an empty text and succeeds; a read-only file is loaded. More than 65,520
/// bytes or a pool too full asks edOutOfMemory, a directory or unreadable file edReadError with the
/// file name; both fail with an empty text.
bool LoadTextFile(GapBuffer& editor, const std::string& fileName);

/// Writes exactly the text's bytes to the file (a DOS path); with efBackupFiles the old file is kept
/// as the same name with the extension ".BAK". Success clears modified; failure asks edCreateError or
/// edWriteError with the file name and leaves modified and the old file as they were.
bool SaveTextFile(GapBuffer& editor, const std::string& fileName);
