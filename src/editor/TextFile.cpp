#include "editor/TextFile.h"

#include <cstring>

#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/GapBuffer.h"
#include "platform/dos/CopyNames.h"
#include "platform/dos/Environment.h"
#include "platform/dos/FileIO.h"

namespace {

// The request hook takes the file name by pointer; the answer to an error box does not matter.
void Report(int dialog, const std::string& fileName) {
    std::string name = fileName;
    EditorDialog(dialog, &name);
}

std::string_view Bytes(const std::uint8_t* p, unsigned count) {
    return count == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(p), count);
}

// A UTF-8 byte order mark is not part of the text.
constexpr std::size_t MaxFileLength = std::size_t{MaxBufLength} + 3;

} // namespace

bool LoadTextFile(GapBuffer& editor, const std::string& fileName, TextForm& form) {
    // Start from an empty text so that the block can take the file whatever it held before.
    editor.SetBufLen(0);
    form = {};
    std::string bytes;
    switch (dos::ReadWholeFile(fileName, MaxFileLength, bytes)) {
    case dos::ReadResult::NotFound:
        // A new file takes the form of new texts.
        form = BlankTextForm;
        editor.SetKind(form.kind, form.lfLines);
        return true;
    case dos::ReadResult::TooLarge:
        EditorDialog(edOutOfMemory, nullptr);
        return false;
    case dos::ReadResult::ReadError:
        Report(edReadError, fileName);
        return false;
    case dos::ReadResult::Ok:
        break;
    }
    const TextForm loaded = FormOfFile(bytes, TextFormsAllowed());
    const std::string_view text = TextOfFile(loaded, bytes);
    const auto length = static_cast<unsigned>(text.size());
    if (text.size() > MaxBufLength || !editor.SetBufSize(length)) {
        EditorDialog(edOutOfMemory, nullptr);
        return false;
    }
    if (length != 0) std::memcpy(editor.buffer + editor.bufSize - length, text.data(), length);
    editor.SetBufLen(length);
    editor.SetKind(loaded.kind, loaded.lfLines);
    form = loaded;
    return true;
}

FileParts FilePartsOf(const GapBuffer& editor, TextForm form) {
    return {FilePrefix(form), Bytes(editor.buffer, editor.curPtr),
            Bytes(editor.buffer + editor.BufPtr(editor.curPtr), editor.bufLen - editor.curPtr)};
}

bool SaveTextFile(GapBuffer& editor, const std::string& fileName, TextForm form, bool* backupMissing,
                  const dos::BackupQuestion& goOnWithoutBackup) {
    const std::string backup = (EditorFlags & efBackupFiles) != 0 ? dos::BackupPathOf(fileName) : "";
    const FileParts parts = FilePartsOf(editor, form);
    const dos::WriteResult result =
        dos::WriteFileSafely(fileName, {parts.prefix, parts.before, parts.after}, backup, goOnWithoutBackup);
    switch (result) {
    case dos::WriteResult::CreateError:
        Report(edCreateError, fileName);
        return false;
    case dos::WriteResult::WriteError:
        Report(edWriteError, fileName);
        return false;
    case dos::WriteResult::Declined:
        return false;
    case dos::WriteResult::OkWithoutBackup:
    case dos::WriteResult::Ok:
        break;
    }
    if (backupMissing) *backupMissing = result == dos::WriteResult::OkWithoutBackup;
    editor.modified = false;
    editor.Update(ufUpdate);
    return true;
}
