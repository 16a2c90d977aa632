#include "tools/Encrypt.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/ChooseFile.h"
#include "edit/FileCommandState.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIO.h"
#include "platform/dos/FileStamp.h"
#include "platform/text/GermanText.h"
#include "platform/text/Wipe.h"
#include "platform/ui/dialogs/MessageBox.h"

namespace {

constexpr int MaxPasswordLength = 20;
// The new copy of a file is made in memory, so only files up to this size are taken.
constexpr std::size_t MaxCryptFileSize = 64 * 1024 * 1024;

// A password or key that is overwritten when it goes out of scope.
struct Secret {
    // Room for the longest password from the start, so the text never moves to a second buffer.
    Secret() { bytes.reserve(MaxPasswordLength); }
    ~Secret() { text::WipeText(bytes); }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;

    std::string bytes;
};

// The platform's masked input box, which wipes what it held; a cancelled box leaves password empty.
void AskPassword(std::string_view title, Secret& password) {
    PasswordBox(title, "", password.bytes, MaxPasswordLength);
}

// The path as a message box shows it: two lines, the end of the name kept.
std::string Shown(const std::string& path) {
    return dos::ShortPath(path, 2 * messageBoxLineWidth);
}

void TooLarge(const std::string& path) {
    // One line for the path: the rest of the text takes a line of its own.
    MessageBox(text::Cp437Text("Datei ") + dos::ShortPath(path, messageBoxLineWidth) +
                   text::Cp437Text(" ist zu groß zum Ver-/Entschlüsseln."),
               mfError | mfOKButton);
}

// Reads the whole file; false after telling the user why it cannot be transformed.
bool ReadContents(const std::string& path, std::string& contents) {
    switch (dos::ReadWholeFile(path, MaxCryptFileSize, contents)) {
    case dos::ReadResult::Ok:
        return true;
    case dos::ReadResult::TooLarge:
        TooLarge(path);
        return false;
    default:
        MessageBox(mfError | mfOKButton, "Fehler beim Lesen von %s.", Shown(path).c_str());
        return false;
    }
}

} // namespace

void CryptRecord(std::span<std::uint8_t, CryptRecordSize> record, std::span<const std::uint8_t> key) {
    const std::size_t length = key.size();
    // Position k (from 0) lies in cycle k / length and takes key byte k % length.
    for (std::size_t k = 0; k < CryptRecordSize; ++k) {
        const std::size_t cycle = k / length;
        const std::uint8_t keyByte = key[k % length];
        const std::uint8_t shifted = cycle % 2 == 1 ? static_cast<std::uint8_t>(keyByte >> 1)
                                                    : static_cast<std::uint8_t>(keyByte << 1);
        record[k] ^= static_cast<std::uint8_t>((cycle * cycle) % 256) ^ shifted;
    }
}

void EncryptFile() {
    // Start-up can leave a switch in the remembered name; that is no name to start a dialog with.
    ForgetSwitchInCurrentFileName();
    const std::optional<std::string> path =
        ChooseFile(CurrentFileName, text::Cp437Text("Zum Ver-/Entschlüsseln öffnen"), hcEncryptDialog);
    if (!path) return;
    {
        dos::DosFile file;
        if (file.Open(*path, dos::OpenMode::ReadWrite) != 0) {
            MessageBox(text::Cp437Text("Datei nicht gefunden!"), mfError | mfOKButton);
            return;
        }
        // A file that cannot be taken is refused before the passwords are asked for.
        std::uint64_t size = 0;
        if (file.Size(size) == dos::deOk && size > MaxCryptFileSize) {
            TooLarge(*path);
            return;
        }
    }

    Secret password;
    AskPassword(text::Cp437Text("Bitte Paßwort eingeben:"), password);
    if (password.bytes.empty()) {
        MessageBox(text::Cp437Text("Ver-/Entschlüsselung abgebrochen!"), mfInformation | mfOKButton);
        return;
    }
    {
        Secret confirmation;
        AskPassword(text::Cp437Text("Bitte gleiches Paßwort nochmals eingeben:"), confirmation);
        if (confirmation.bytes != password.bytes) {
            MessageBox(text::Cp437Text("       Ungleiche Paßwörter!"), mfInformation | mfOKButton);
            return;
        }
    }

    // The file as it is now, after the passwords: what changed while they were typed is kept.
    const dos::FileStamp read = dos::StampOf(*path);
    std::string contents;
    if (!ReadContents(*path, contents)) return;
    // Without a whole record nothing changes, so the file is not written at all.
    if (contents.size() >= CryptRecordSize) {
        Secret key;
        for (const char c : password.bytes)
            key.bytes.push_back(static_cast<char>(~static_cast<std::uint8_t>(c)));
        text::WipeText(password.bytes);
        const std::span<const std::uint8_t> keyBytes(reinterpret_cast<const std::uint8_t*>(key.bytes.data()),
                                                     key.bytes.size());
        auto* bytes = reinterpret_cast<std::uint8_t*>(contents.data());
        for (std::size_t offset = 0; offset + CryptRecordSize <= contents.size(); offset += CryptRecordSize)
            CryptRecord(std::span<std::uint8_t, CryptRecordSize>(bytes + offset, CryptRecordSize), keyBytes);
        // Another program that wrote the file meanwhile would lose its bytes to the copy.
        if (dos::StampOf(*path) != read) {
            MessageBox(text::Cp437Text("Datei ") + dos::ShortPath(*path, messageBoxLineWidth) +
                           text::Cp437Text(" wurde von einem anderen Programm geändert!"),
                       mfError | mfOKButton);
            return;
        }
        // A complete, flushed copy replaces the file, so a failure leaves the old one untouched.
        if (dos::WriteFileSafely(*path, {contents}, "") != dos::WriteResult::Ok) {
            MessageBox(mfError | mfOKButton, "Fehler beim Schreiben von %s.", Shown(*path).c_str());
            return;
        }
    }
    MessageBox(text::Cp437Text("Datei ") + Shown(*path) + text::Cp437Text(" wurde ver-/entschlüsselt!"),
               mfInformation | mfOKButton);
}
