// Encryption and decryption: the key stream of one record, and the command in the running program
// from the file dialog through both password boxes to the file on disk.
#include "tools/Encrypt.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppScenario.h"
#include "edit/FileCommandState.h"
#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/dos/SaveCalls.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TProgram.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

using Record = std::array<std::uint8_t, CryptRecordSize>;

std::vector<std::uint8_t> KeyOf(const std::string& password) {
    std::vector<std::uint8_t> key;
    for (const char c : password)
        key.push_back(static_cast<std::uint8_t>(~static_cast<std::uint8_t>(c)));
    return key;
}

// bytes as the command leaves them: every whole record transformed, the tail as it was.
std::string Crypted(std::string bytes, const std::string& password) {
    const std::vector<std::uint8_t> key = KeyOf(password);
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (std::size_t offset = 0; offset + CryptRecordSize <= bytes.size(); offset += CryptRecordSize)
        CryptRecord(std::span<std::uint8_t, CryptRecordSize>(data + offset, CryptRecordSize), key);
    return bytes;
}

std::string Pattern(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

struct StreamCase {
    const char* password;
    std::vector<std::pair<int, std::uint8_t>> bytes; // position 1 .. 128, byte made from a zero record
};

TEST(CryptRecord, KeyStreamOfAZeroRecord) {
    const StreamCase cases[] = {
        // Key 0xBE: even cycles add 0x7C, odd cycles 0x5F, each with the cycle's square mod 256.
        {"A", {{1, 0x7C}, {2, 0x5E}, {3, 0x78}, {4, 0x56}, {17, 0x7C}, {18, 0x7E}, {128, 0x5E}}},
        // Cycles of 20; the last one, cycle 6 (36 = 0x24), covers 121 .. 128 with key bytes 1 .. 8.
        {"ABCDEFGHIJKLMNOPQRST", {{1, 0x7C}, {20, 0x56}, {21, 0x5E}, {120, 0x4C}, {121, 0x58}, {128, 0x4A}}},
    };
    for (const StreamCase& c : cases) {
        Record record{};
        CryptRecord(record, KeyOf(c.password));
        for (const auto& [position, byte] : c.bytes)
            EXPECT_EQ(record[static_cast<std::size_t>(position - 1)], byte)
                << c.password << " at " << position;
    }
}

TEST(CryptRecord, TwiceGivesTheRecordBack) {
    Record original{};
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<std::uint8_t>(255 - i * 3);
    for (const std::string& password :
         std::vector<std::string>{"x", "Geheim", text::Cp437Text("Paßwörter"), std::string(20, '\x01')}) {
        Record record = original;
        CryptRecord(record, KeyOf(password));
        EXPECT_NE(record, original) << password;
        CryptRecord(record, KeyOf(password));
        EXPECT_EQ(record, original) << password;
    }
}

bool Shows(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

// One use of F7 in the running program: the name typed into the file dialog, then keys for the
// password boxes; gives the screen as it is when the program next waits (the box at the end).
std::string UseEncrypt(const TempDir& dir, const std::vector<std::string>& arguments,
                       const std::string& keys) {
    term::HeadlessTerminal terminal;
    std::string screen;
    Type(terminal, "<F7>" + keys);
    terminal.PushCallback([&] { screen = Picture(terminal); });
    Type(terminal, "<Enter><Alt-X>");
    EXPECT_EQ(RunApp(arguments, terminal, dir.Path()).exitCode, 0);
    return screen;
}

struct FileCase {
    std::size_t size;
    const char* typed;    // what is typed into both boxes
    std::string password; // the password that counts (CP437)
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.size << " bytes, " << c.typed;
}

class EncryptFileSizes : public testing::TestWithParam<FileCase> {};

TEST_P(EncryptFileSizes, WholeRecordsChangeTheTailStaysAndTheSamePasswordRestores) {
    TempDir dir;
    const std::string plain = Pattern(GetParam().size);
    dir.Write("DATEI.BIN", plain);
    const std::string keys =
        std::string("DATEI.BIN<Enter>") + GetParam().typed + "<Enter>" + GetParam().typed + "<Enter>";
    const std::string screen = UseEncrypt(dir, {}, keys);
    EXPECT_TRUE(Shows(screen, "═ Information ═")) << screen;
    EXPECT_TRUE(Shows(screen, "ver-/entschlüsselt!")) << screen;
    EXPECT_EQ(dir.Read("DATEI.BIN"), Crypted(plain, GetParam().password));
    UseEncrypt(dir, {}, keys);
    EXPECT_EQ(dir.Read("DATEI.BIN"), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EncryptFileSizes,
    testing::Values(FileCase{0, "Geheim", "Geheim"}, FileCase{127, "Geheim", "Geheim"},
                    FileCase{128, "Geheim", "Geheim"}, FileCase{300, "Paßwort", text::Cp437Text("Paßwort")},
                    // The boxes take 20 characters; the rest of what is typed is not part of the key.
                    FileCase{300, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"}));

TEST(EncryptFile, TheFileDialogAndItsHelpContext) {
    TempDir dir;
    term::HeadlessTerminal terminal;
    std::string screen;
    std::uint16_t context = 0;
    // Start-up leaves a switch in the remembered name; the dialog offers all files instead.
    Type(terminal, "<F7>");
    terminal.PushCallback([&] {
        screen = Picture(terminal);
        context = TProgram::Application->GetHelpCtx();
    });
    Type(terminal, "<Esc>");
    std::string after;
    terminal.PushCallback([&] { after = Picture(terminal); });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"/B"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_TRUE(Shows(screen, "Zum Ver-/Entschlüsseln öffnen")) << screen;
    EXPECT_TRUE(Shows(screen, "║   *.* ")) << screen;
    EXPECT_EQ(context, hcEncryptDialog);
    EXPECT_EQ(CurrentFileName, "*.*");
    // Cancelling the file dialog shows no message.
    EXPECT_FALSE(Shows(after, "═ Information ═") || Shows(after, "═ Fehler ═")) << after;
}

struct RefusalCase {
    const char* what;
    const char* keys;
    const char* message;
    const char* title;
};

TEST(EncryptFile, RefusalsLeaveTheFileAsItWas) {
    const RefusalCase cases[] = {
        {"missing file", "FEHLT.BIN<Enter>", "Datei nicht gefunden!", "═ Fehler ═"},
        {"empty password", "DATEI.BIN<Enter><Enter>", "Ver-/Entschlüsselung abgebrochen!", "═ Information ═"},
        {"first box cancelled", "DATEI.BIN<Enter>Geheim<Esc>", "Ver-/Entschlüsselung abgebrochen!",
         "═ Information ═"},
        {"different confirmation", "DATEI.BIN<Enter>Geheim<Enter>geheim<Enter>",
         "       Ungleiche Paßwörter!", "═ Information ═"},
        {"second box cancelled", "DATEI.BIN<Enter>Geheim<Enter>Geheim<Esc>", "       Ungleiche Paßwörter!",
         "═ Information ═"},
    };
    for (const RefusalCase& c : cases) {
        TempDir dir;
        const std::string plain = Pattern(300);
        dir.Write("DATEI.BIN", plain);
        const std::string screen = UseEncrypt(dir, {}, c.keys);
        EXPECT_TRUE(Shows(screen, c.title)) << c.what << screen;
        EXPECT_TRUE(Shows(screen, c.message)) << c.what << screen;
        EXPECT_EQ(dir.Read("DATEI.BIN"), plain) << c.what;
    }
}

TEST(EncryptFile, AFileTooLargeToCopyInMemoryIsRefusedBeforeThePassword) {
    TempDir dir;
    // Sparse, so the test writes next to nothing.
    const std::filesystem::path file = dir.Write("GROSS.BIN", "");
    std::filesystem::resize_file(file, 64 * 1024 * 1024 + 1);
    const std::string screen = UseEncrypt(dir, {}, "GROSS.BIN<Enter>");
    EXPECT_TRUE(Shows(screen, "═ Fehler ═")) << screen;
    EXPECT_TRUE(Shows(screen, "zu groß")) << screen;
    EXPECT_EQ(std::filesystem::file_size(file), 64u * 1024 * 1024 + 1);
}

TEST(EncryptFile, TheFileIsReadOnlyOnceBothPasswordsAreIn) {
    TempDir dir;
    const std::string plain = Pattern(300), appended = Pattern(256);
    dir.Write("DATEI.BIN", plain);
    term::HeadlessTerminal terminal;
    Type(terminal, "<F7>DATEI.BIN<Enter>");
    // Another program adds to the file while the password box is open.
    terminal.PushCallback([&] { std::ofstream(dir.Path() / "DATEI.BIN", std::ios::app) << appended; });
    Type(terminal, "Geheim<Enter>Geheim<Enter><Enter><Alt-X>");
    EXPECT_EQ(RunApp({}, terminal, dir.Path()).exitCode, 0);
    EXPECT_EQ(dir.Read("DATEI.BIN"), Crypted(plain + appended, "Geheim"));
}

TEST(EncryptFile, AFileChangedWhileItIsReadIsLeftAsTheOtherProgramMadeIt) {
    TempDir dir;
    const std::string plain = Pattern(300);
    dir.Write("DATEI.BIN", plain);
    const dos::detail::SaveCalls saved = dos::detail::Calls;
    term::HeadlessTerminal terminal;
    std::string screen;
    Type(terminal, "<F7>DATEI.BIN<Enter>Geheim<Enter>Geheim");
    // The other program writes just as the file is read, once the confirmation is in.
    terminal.PushCallback([&] {
        dos::detail::Calls.Read = [&dir, first = true](int fd, void* buffer, std::size_t count) mutable {
            if (std::exchange(first, false)) std::ofstream(dir.Path() / "DATEI.BIN", std::ios::app) << "neu";
            return ::read(fd, buffer, count);
        };
    });
    Type(terminal, "<Enter>");
    terminal.PushCallback([&] {
        screen = Picture(terminal);
        dos::detail::Calls = saved;
    });
    Type(terminal, "<Enter><Alt-X>");
    EXPECT_EQ(RunApp({}, terminal, dir.Path()).exitCode, 0);
    EXPECT_TRUE(Shows(screen, "═ Fehler ═")) << screen;
    EXPECT_TRUE(Shows(screen, "geändert!")) << screen;
    EXPECT_EQ(dir.Read("DATEI.BIN"), plain + "neu");
}

TEST(EncryptFile, AWindowOnTheFileKeepsItsText) {
    TempDir dir;
    const std::string plain = "Hallo Welt\r\n" + Pattern(200);
    dir.Write("BRIEF.TXT", plain);
    term::HeadlessTerminal terminal;
    std::string screen;
    bool modified = true;
    Type(terminal, "<F7>BRIEF.TXT<Enter>Geheim<Enter>Geheim<Enter><Enter>");
    terminal.PushCallback([&] {
        screen = Picture(terminal, 1, 3);
        modified = VisibleEditWindows().front()->editor->modified;
    });
    Type(terminal, "<Alt-X>");
    EXPECT_EQ(RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode, 0);
    EXPECT_TRUE(Shows(screen, "║Hallo Welt")) << screen;
    EXPECT_FALSE(modified);
    EXPECT_EQ(dir.Read("BRIEF.TXT"), Crypted(plain, "Geheim"));
}

TEST(EncryptFile, AFailingWriteLeavesTheFileUntouched) {
    TempDir dir;
    const std::string plain = Pattern(300);
    dir.Write("DATEI.BIN", plain);
    // A child whose files may not grow past 100 bytes, as on a full disk: the new copy cannot be written.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string screen = UseEncrypt(dir, {}, "DATEI.BIN<Enter>Geheim<Enter>Geheim<Enter>");
        _exit(Shows(screen, "═ Fehler ═") && Shows(screen, "Fehler beim Schreiben von") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no write error shown";
    EXPECT_EQ(dir.Read("DATEI.BIN"), plain);
    // No temporary copy is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

} // namespace
