#include "edit/FileInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "edit/ChooseFile.h"
#include "edit/FileCommandState.h"
#include "edit/ProgressNote.h"
#include "edit/RunDialog.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileAttr.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TStaticText.h"

namespace {

constexpr std::uint8_t EndOfText = 0x1A;
// The result box's text is 58 columns wide; " Dateiname: " takes 12 of them.
constexpr std::size_t ShownPathWidth = 46;
constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;
constexpr std::uint8_t FormFeed = 0x0C;
// Of each line only this many bytes are looked at for a form feed.
constexpr std::size_t ExaminedLineLength = 255;

// Files of this size and more are measured under a note that tells how far it has come.
constexpr std::uint64_t NoteFromSize = 1 << 20;

// A file read front to back through a buffer of fixed size, so files of any size can be measured.
class ByteReader {
public:
    explicit ByteReader(const CountProgress& progress) : progress_(progress), buffer_(64 * 1024) {}
    bool Open(std::string_view fileName) { return file_.Open(fileName, dos::OpenMode::Read) == 0; }
    // The next byte; false at the end of the file, on a read error or when progress stopped the
    // count (both Failed).
    bool Next(std::uint8_t& byte) {
        if (pos_ == got_) {
            if (failed_ || file_.Read(buffer_.data(), buffer_.size(), got_) != 0) {
                failed_ = true;
                got_ = 0;
            }
            read_ += got_;
            if (got_ > 0 && progress_ && !progress_(read_)) {
                failed_ = true;
                got_ = 0;
            }
            pos_ = 0;
            if (got_ == 0) return false;
        }
        byte = buffer_[pos_++];
        return true;
    }
    // The next byte of the text, which ends before the first 1Ah byte.
    bool NextOfText(std::uint8_t& byte) {
        if (ended_ || !Next(byte) || byte == EndOfText) ended_ = true;
        return !ended_;
    }
    // Looks at the next byte of the text without taking it.
    bool PeekOfText(std::uint8_t& byte) {
        if (!NextOfText(byte)) return false;
        --pos_;
        return true;
    }
    bool Failed() const { return failed_; }

private:
    const CountProgress& progress_;
    dos::DosFile file_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t read_ = 0;
    std::size_t got_ = 0;
    std::size_t pos_ = 0;
    bool failed_ = false;
    bool ended_ = false;
};

// The note while a large file is measured: its two counts make one percentage.
class MeasuringNote {
public:
    explicit MeasuringNote(std::uint64_t size)
        : size_(size), note_("Dateiinformation", text::Cp437Text("Datei wird gemessen: ")) {}

    // The first (pass 0) or second count has read so many bytes; false once Esc was pressed.
    bool Show(int pass, std::uint64_t read) {
        const std::uint64_t done = std::min(size_, read) + static_cast<std::uint64_t>(pass) * size_;
        return note_.Show(static_cast<int>(done * 100 / (2 * size_)));
    }
    bool Stopped() const { return note_.Stopped(); }

private:
    std::uint64_t size_;
    ProgressNote note_;
};

bool IsWordCharacter(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<std::uint64_t> FileSizeOf(std::string_view fileName) {
    dos::DosFile file;
    std::uint64_t size = 0;
    if (file.Open(fileName, dos::OpenMode::Read) != 0 || file.Size(size) != 0) return std::nullopt;
    return size;
}

std::optional<std::uint64_t> CountWords(std::string_view fileName, const CountProgress& progress) {
    ByteReader reader(progress);
    if (!reader.Open(fileName)) return std::nullopt;
    // A word ends at the first byte that is no letter or digit, at a line end or at the end of the
    // text alike; a long line's words run on, so the count is the number of runs.
    std::uint64_t words = 0;
    bool inWord = false;
    std::uint8_t byte = 0;
    while (reader.NextOfText(byte)) {
        const bool wordCharacter = IsWordCharacter(byte);
        if (wordCharacter && !inWord) ++words;
        inWord = wordCharacter;
    }
    if (reader.Failed()) return std::nullopt;
    return words;
}

std::optional<std::uint64_t> CountPages(std::string_view fileName, const CountProgress& progress) {
    ByteReader reader(progress);
    if (!reader.Open(fileName)) return std::nullopt;
    std::uint64_t breaks = 0;
    bool anyLine = false;
    std::uint8_t byte = 0;
    while (reader.NextOfText(byte)) {
        anyLine = true;
        bool formFeed = false;
        std::size_t length = 0;
        while (byte != CarriageReturn) {
            if (length++ < ExaminedLineLength && byte == FormFeed) formFeed = true;
            if (!reader.NextOfText(byte)) break;
        }
        if (formFeed) ++breaks;
        if (byte == CarriageReturn && reader.PeekOfText(byte) && byte == LineFeed) reader.NextOfText(byte);
    }
    if (reader.Failed()) return std::nullopt;
    return anyLine ? breaks + 1 : 0;
}

std::string FormatThousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

void ShowFileInfo() {
    // Start-up can leave a switch in the remembered name; that is no name to start a dialog with.
    ForgetSwitchInCurrentFileName();
    const std::optional<std::string> path = ChooseFile(CurrentFileName, "Dateiinformation", hcFileInfoDialog);
    if (!path) return;
    // A device or a pipe may never end, and a folder holds no text.
    std::uint8_t attributes = 0;
    if (dos::IsDeviceName(*path) ||
        (dos::GetFAttr(*path, attributes) == 0 && (attributes & (dos::faDirectory | dos::faSysFile)) != 0)) {
        MessageBox(mfError | mfOKButton, "Fehler beim Lesen von %s.",
                   dos::ShortPath(*path, 2 * messageBoxLineWidth).c_str());
        return;
    }
    // Three passes, each closing its file before the next one opens it.
    const std::optional<std::uint64_t> size = FileSizeOf(*path);
    std::optional<MeasuringNote> note;
    if (size && *size >= NoteFromSize) note.emplace(*size);
    const auto progress = [&note](int pass) -> CountProgress {
        if (!note) return {};
        return [&note, pass](std::uint64_t read) { return note->Show(pass, read); };
    };
    const std::optional<std::uint64_t> words = size ? CountWords(*path, progress(0)) : std::nullopt;
    const std::optional<std::uint64_t> pages = words ? CountPages(*path, progress(1)) : std::nullopt;
    const bool stopped = note && note->Stopped();
    note.reset();
    if (stopped) return;
    if (!pages) {
        MessageBox(text::Cp437Text("Datei nicht gefunden!"), mfError | mfOKButton);
        return;
    }
    // The path keeps to its line, so the counts below it stay in the box.
    const std::string text = text::Cp437Text("\r\x03 Dateiname: ") + dos::ShortPath(*path, ShownPathWidth) +
                             text::Cp437Text("\r\x03 Dateigröße: ") + FormatThousands(*size) +
                             text::Cp437Text(" Bytes\r\x03 Anzahl Wörter: ") + FormatThousands(*words) +
                             text::Cp437Text("\r\x03 Anzahl Seiten: ") + FormatThousands(*pages);
    auto* dialog = new TDialog(TRect(0, 0, 60, 10), "Dateiinformation");
    dialog->helpCtx = hcFileInfoResult;
    dialog->Insert(new TStaticText(TRect(1, 1, 59, 6), text));
    dialog->Insert(new TButton(TRect(25, 7, 35, 9), "~O~K", cmOK, bfDefault));
    RunDialog(dialog, nullptr);
}
