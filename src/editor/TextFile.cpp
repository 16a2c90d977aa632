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

// A character of a UTF-8 file takes up to three bytes for its one CP437 byte, so a file that
// fits the editor once converted can be that much longer on disk.
constexpr std::size_t MaxFileLength = 3 * std::size_t{MaxBufLength};

// "VLM_UTF8" = "N" or "n" keeps every file as its bytes.
bool FormsAllowed() {
    const std::string setting = dos::GetEnv("VLM_UTF8");
    return setting != "N" && setting != "n";
}

} // namespace

bool LoadTextFile(GapBuffer& editor, const std::string& fileName, TextForm& form) {
    // Start from an empty text so that the block can take the file whatever it held before.
    editor.SetBufLen(0);
    form = {};
    std::string bytes;
    switch (dos::ReadWholeFile(fileName, MaxFileLength, bytes)) {
    case dos::ReadResult::NotFound:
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
    const LoadedText loaded = TextFromFile(bytes, FormsAllowed());
    const auto length = static_cast<unsigned>(loaded.text.size());
    if (loaded.text.size() > MaxBufLength || !editor.SetBufSize(length)) {
        EditorDialog(edOutOfMemory, nullptr);
        return false;
    }
    if (length != 0) std::memcpy(editor.buffer + editor.bufSize - length, loaded.text.data(), length);
    editor.SetBufLen(length);
    form = loaded.form;
    if (loaded.utf8KeptAsBytes) Report(edUtf8AsBytes, fileName);
    return true;
}

std::string FileBytesOf(const GapBuffer& editor, TextForm form) {
    const std::string_view before = Bytes(editor.buffer, editor.curPtr);
    const std::string_view after =
        Bytes(editor.buffer + editor.BufPtr(editor.curPtr), editor.bufLen - editor.curPtr);
    return FileFromText(form, std::string(before) + std::string(after));
}

bool SaveTextFile(GapBuffer& editor, const std::string& fileName, TextForm form, bool* backupMissing,
                  const dos::BackupQuestion& goOnWithoutBackup) {
    const std::string backup = (EditorFlags & efBackupFiles) != 0 ? dos::BackupPathOf(fileName) : "";
    const std::string bytes = FileBytesOf(editor, form);
    const dos::WriteResult result = dos::WriteFileSafely(fileName, {bytes}, backup, goOnWithoutBackup);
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
