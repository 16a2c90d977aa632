#include "editor/TextFile.h"
#include "editor/EditorFlags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EditorTestSupport.h"
#include "platform/dos/DosPath.h"
#include "platform/text/Cp437.h"
#include "support/TempDir.h"

using namespace editor_testing;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    ~TextFileTest() override { EditorFlags = savedFlags; }

    // The DOS name of a file in the test's folder.
    std::string DosName(std::string_view name) const { return dos::ToDosPath((dir.Path() / name).string()); }
    bool Exists(std::string_view name) const { return std::filesystem::exists(dir.Path() / name); }

    std::uint16_t savedFlags = EditorFlags;
    testing_support::TempDir dir;
    PoolScope pool;
    DialogRecorder dialogs;
    TestBuffer editor;
    TextForm form;
};

std::string AllByteValues() {
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    using namespace std::string_literals;
    return bytes + "\r\nEnde\0\r\n\n\r"s; // NUL bytes and line ends of every kind
}

} // namespace

TEST_F(TextFileTest, EveryByteValueLoadsAndSavesUnchanged) {
    const std::string bytes = AllByteValues();
    dir.Write("ALLE.DAT", bytes);
    ASSERT_TRUE(LoadTextFile(editor, DosName("ALLE.DAT"), form));
    EXPECT_EQ(editor.Text(), bytes);
    EXPECT_EQ(editor.curPtr, 0u);
    EXPECT_EQ(editor.limit.y, 3 + 3 + 1);
    EXPECT_FALSE(editor.modified);

    // With the gap in the middle of the text, both halves are written and nothing else.
    editor.MoveTo(300);
    editor.Type("X");
    editor.DeleteRange(editor.curPtr, editor.curPtr + 1, false);
    const std::string edited = editor.Text();
    ASSERT_TRUE(editor.modified);
    editor.ResetUpdates();
    ASSERT_TRUE(SaveTextFile(editor, DosName("ALLE.DAT"), form));
    EXPECT_EQ(dir.Read("ALLE.DAT"), edited);
    EXPECT_FALSE(editor.modified);
    EXPECT_EQ(editor.doneFlags, ufUpdate);
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(TextFileTest, AFileThatDoesNotExistIsANewEmptyText) {
    editor.Type("alt");
    ASSERT_TRUE(LoadTextFile(editor, DosName("NEU.TXT"), form));
    EXPECT_EQ(editor.bufLen, 0u);
    EXPECT_FALSE(editor.modified);
    EXPECT_TRUE(dialogs.requests.empty());
    editor.Type("Hallo\r\n");
    EditorFlags = efBackupFiles | efPromptOnReplace;
    ASSERT_TRUE(SaveTextFile(editor, DosName("NEU.TXT"), form));
    EXPECT_EQ(dir.Read("NEU.TXT"), "Hallo\r\n");
    EXPECT_FALSE(Exists("NEU.BAK"));
}

TEST_F(TextFileTest, AReadOnlyFileIsLoaded) {
    const auto path = dir.Write("NUR.TXT", "lesen\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_TRUE(LoadTextFile(editor, DosName("NUR.TXT"), form));
    EXPECT_EQ(editor.Text(), "lesen\r\n");
}

TEST_F(TextFileTest, FilesThatCannotBeLoadedLeaveAnEmptyText) {
    std::filesystem::create_directory(dir.Path() / "ORDNER");
    dir.Write("VOLL.TXT", std::string(MaxBufLength, 'v'));
    dir.Write("ZUVIEL.TXT", std::string(MaxBufLength + 1, 'z'));
    const struct {
        const char* name;
        bool ok;
        int request; // -1: none
        unsigned length;
    } cases[] = {
        {"ORDNER", false, edReadError, 0},
        {"VOLL.TXT", true, -1, MaxBufLength},
        {"ZUVIEL.TXT", false, edOutOfMemory, 0},
    };
    for (const auto& c : cases) {
        dialogs.requests.clear();
        editor.Load("vorher");
        EXPECT_EQ(LoadTextFile(editor, DosName(c.name), form), c.ok) << c.name;
        EXPECT_EQ(editor.bufLen, c.length) << c.name;
        if (c.request < 0) {
            EXPECT_TRUE(dialogs.requests.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(dialogs.requests.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.requests[0].dialog, c.request) << c.name;
        if (c.request == edReadError) {
            EXPECT_EQ(dialogs.requests[0].fileName, DosName(c.name));
        }
    }
}

TEST(TextFilePoolTest, APoolTooFullForTheFileRefusesIt) {
    testing_support::TempDir dir;
    dir.Write("GROSS.TXT", std::string(5000, 'g'));
    PoolScope pool(4096 + 16);
    DialogRecorder dialogs;
    TestBuffer editor;
    TextForm form;
    EXPECT_FALSE(LoadTextFile(editor, dos::ToDosPath((dir.Path() / "GROSS.TXT").string()), form));
    EXPECT_EQ(editor.bufLen, 0u);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
}

TEST_F(TextFileTest, SavingKeepsTheOldFileAsBakUnlessBackupsAreOff) {
    const struct {
        const char* name;
        const char* backup;
        std::uint16_t flags;
        bool backupWritten;
    } cases[] = {
        {"BRIEF.TXT", "BRIEF.BAK", efBackupFiles | efPromptOnReplace, true},
        {"NOTIZ", "NOTIZ.BAK", efBackupFiles | efPromptOnReplace, true},
        {"BRIEF.TXT", "BRIEF.BAK", efPromptOnReplace, false}, // switch /B
        {"ALT.BAK", "ALT.BAK.BAK", efBackupFiles | efPromptOnReplace, true},
        {"BRIEF.DOC", "BRIEF.DOC.BAK", efBackupFiles | efPromptOnReplace, true}, // BRIEF.TXT keeps BRIEF.BAK
    };
    for (const auto& c : cases) {
        dir.Write(c.name, "alter Text");
        if (std::string(c.name) != c.backup) dir.Write(c.backup, "noch \x84lter");
        EditorFlags = c.flags;
        ASSERT_TRUE(LoadTextFile(editor, DosName(c.name), form)) << c.name;
        editor.MoveTo(editor.bufLen);
        editor.Type(" und neu");
        ASSERT_TRUE(SaveTextFile(editor, DosName(c.name), form)) << c.name;
        EXPECT_EQ(dir.Read(c.name), "alter Text und neu") << c.name;
        if (std::string(c.name) != c.backup) {
            EXPECT_EQ(dir.Read(c.backup), c.backupWritten ? "alter Text" : "noch \x84lter") << c.name;
        }
    }
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(TextFileTest, TheBackupTakesTheSpellingTheFileHasOnDisk) {
    dir.Write("BRIEF.TXT", "alter Text");
    EditorFlags = efBackupFiles | efPromptOnReplace;
    ASSERT_TRUE(LoadTextFile(editor, DosName("brief.txt"), form));
    editor.Type("neu: ");
    ASSERT_TRUE(SaveTextFile(editor, DosName("brief.txt"), form));
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "neu: alter Text");
    EXPECT_EQ(dir.Read("BRIEF.BAK"), "alter Text");
    EXPECT_FALSE(Exists("brief.BAK"));
}

TEST_F(TextFileTest, AFileThatCannotBeCreatedStaysModified) {
    editor.Type("Text");
    const std::string name = DosName("FEHLT") + "\\BRIEF.TXT";
    EXPECT_FALSE(SaveTextFile(editor, name, form));
    EXPECT_TRUE(editor.modified);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edCreateError);
    EXPECT_EQ(dialogs.requests[0].fileName, name);
}

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvSetting() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FormCase {
    const char* what;
    std::string file;   ///< the bytes on disk
    TextForm form;      ///< the form it is edited in
    std::string edited; ///< the edited text (CP437, CR LF)
    std::string saved;  ///< the file after "Ü" and Enter are typed at the start
    bool note = false;  ///< edUtf8AsBytes is asked
    const char* utf8Setting = nullptr;
};

constexpr TextForm bytesForm{};
constexpr TextForm lfForm{true, false};
constexpr TextForm utf8Form{false, true};
constexpr TextForm utf8LfForm{true, true};

std::vector<FormCase> FormCases() {
    using namespace std::string_literals;
    return {
        {"DOS text",
         "Gr\x81\xE1"
         "e\r\nZeile\r\n",
         bytesForm,
         "Gr\x81\xE1"
         "e\r\nZeile\r\n",
         "\x9A\r\nGr\x81\xE1"
         "e\r\nZeile\r\n"},
        {"LF, last line without LF", "eins\nzwei", lfForm, "eins\r\nzwei", "\x9A\neins\nzwei"},
        {"LF, ends in LF", "eins\n\tzwei\f\n\n", lfForm, "eins\r\n\tzwei\f\r\n\r\n",
         "\x9A\neins\n\tzwei\f\n\n"},
        {"UTF-8 without line end", "Grüße", utf8Form,
         "Gr\x81\xE1"
         "e",
         "Ü\r\nGrüße"},
        {"UTF-8 with LF", "Grüße\nZweite Zeile\n", utf8LfForm,
         "Gr\x81\xE1"
         "e\r\nZweite Zeile\r\n",
         "Ü\nGrüße\nZweite Zeile\n"},
        {"UTF-8 with box glyphs", "╔═╗ ±½\n", utf8LfForm, "\xC9\xCD\xBB \xF1\xAB\r\n", "Ü\n╔═╗ ±½\n"},
        {"UTF-8 with CR LF stays bytes", "Grüße\r\n", bytesForm, "Grüße\r\n", "\x9A\r\nGrüße\r\n"},
        {"UTF-8 with a character CP437 lacks", "5 €\n", bytesForm, "5 €\n", "\x9A\r\n5 €\n", true},
        // CP437 shows a smiley for byte 01h, but that byte saves back as a control character.
        {"UTF-8 with a control byte's glyph", "☺ä\n", bytesForm, "☺ä\n", "\x9A\r\n☺ä\n", true},
        {"a NUL byte", "a\nb\0"s, bytesForm, "a\nb\0"s, "\x9A\r\na\nb\0"s},
        {"not UTF-8",
         "Gr\x81\xE1"
         "e\n",
         bytesForm,
         "Gr\x81\xE1"
         "e\n",
         "\x9A\r\nGr\x81\xE1"
         "e\n"},
        {"ASCII without LF", "abc", bytesForm, "abc", "\x9A\r\nabc"},
        {"empty", "", bytesForm, "", "\x9A\r\n"},
        {"VLM_UTF8=N", "Grüße\n", bytesForm, "Grüße\n", "\x9A\r\nGrüße\n", false, "N"},
        {"VLM_UTF8=n", "a\n", bytesForm, "a\n", "\x9A\r\na\n", false, "n"},
        {"VLM_UTF8=J", "a\n", lfForm, "a\r\n", "\x9A\na\n", false, "J"},
    };
}

} // namespace

TEST_F(TextFileTest, EachFileIsEditedInTheFormItsBytesCallForAndSavedBackInIt) {
    EditorFlags = efPromptOnReplace;
    for (const FormCase& c : FormCases()) {
        SCOPED_TRACE(c.what);
        EnvSetting setting("VLM_UTF8", c.utf8Setting);
        dialogs.requests.clear();
        dir.Write("TEXT.TXT", c.file);
        form = utf8LfForm; // loading sets it whatever it was
        ASSERT_TRUE(LoadTextFile(editor, DosName("TEXT.TXT"), form));
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(editor.Text(), c.edited);
        EXPECT_FALSE(editor.modified);
        ASSERT_EQ(dialogs.requests.size(), c.note ? 1u : 0u);
        if (c.note) {
            EXPECT_EQ(dialogs.requests[0].dialog, edUtf8AsBytes);
            EXPECT_EQ(dialogs.requests[0].fileName, DosName("TEXT.TXT"));
        }

        ASSERT_TRUE(SaveTextFile(editor, DosName("TEXT.TXT"), form));
        EXPECT_EQ(dir.Read("TEXT.TXT"), c.file) << "an unchanged text must save as it came";

        editor.MoveTo(0);
        editor.Type("\x9A");
        editor.NewLine();
        ASSERT_TRUE(SaveTextFile(editor, DosName("TEXT.TXT"), form));
        EXPECT_EQ(dir.Read("TEXT.TXT"), c.saved);
    }
}

TEST_F(TextFileTest, EveryCp437ByteFromUtf8ComesBackAsTheSameCharacter) {
    std::string cp437;
    for (int b = 0x80; b < 0x100; ++b)
        cp437.push_back(static_cast<char>(b));
    const std::string utf8 = text::Cp437ToUtf8(cp437) + "\n";
    dir.Write("ALLE.TXT", utf8);
    ASSERT_TRUE(LoadTextFile(editor, DosName("ALLE.TXT"), form));
    EXPECT_EQ(form, utf8LfForm);
    EXPECT_EQ(editor.Text(), cp437 + "\r\n");
    ASSERT_TRUE(SaveTextFile(editor, DosName("ALLE.TXT"), form));
    EXPECT_EQ(dir.Read("ALLE.TXT"), utf8);
}

TEST_F(TextFileTest, TheLimitCountsTheEditedText) {
    const struct {
        const char* name;
        std::string file;
        bool ok;
    } cases[] = {
        // Twice as long on disk as edited.
        {"UMLAUTE.TXT", text::Cp437ToUtf8(std::string(MaxBufLength, '\x84')), true},
        {"UMLAUTE2.TXT", text::Cp437ToUtf8(std::string(MaxBufLength + 1, '\x84')), false},
        // Each LF becomes CR LF.
        {"LEER.TXT", std::string(MaxBufLength / 2, '\n'), true},
        {"ZEILEN.TXT", std::string(MaxBufLength / 2 + 1, '\n'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.requests.clear();
        dir.Write(c.name, c.file);
        EXPECT_EQ(LoadTextFile(editor, DosName(c.name), form), c.ok);
        EXPECT_EQ(editor.bufLen, c.ok ? MaxBufLength : 0u);
        ASSERT_EQ(dialogs.requests.size(), c.ok ? 0u : 1u);
        if (!c.ok) {
            EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
        }
    }
}
