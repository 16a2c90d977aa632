/*
 * Writes files into a temporary folder, loads them into an editor, edits and saves them, and
 * compares the bytes on disk with what is expected. LoadTextFile fills both the editor and a
 * TextForm, which holds the kind of text, the line ends and the byte order mark; the same form is
 * handed to SaveTextFile so that the file goes back as it came. The form depends on the bytes, on
 * the length against MaxBufLength, on the variable VLM_UTF8 and on BlankTextForm. The recorded
 * dialog requests tell a quiet success from a reported failure. Flags, variables and limits are
 * shared by the whole program, so what a test changes has to be put back.
 */
#include "editor/TextFile.h"
#include "editor/EditorFlags.h"
#include "editor/TextMemory.h"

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

    // Read while the fixture is built, before the test body can change the flags; the destructor
    // writes it back.
    std::uint16_t savedFlags = EditorFlags;
    testing_support::TempDir dir;
    // Stands before the editor so that it is destroyed after it.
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
    // The s suffix keeps the length of the literal. As a plain C string it would end at the NUL,
    // and the line ends after it would be missing from the file.
    return bytes + "\r\nEnde\0\r\n\n\r"s; // NUL bytes and line ends of every kind
}

// Sets an environment variable for one test and puts the old value back.
class EnvSetting {
public:
    // A null value removes the variable for the test. The name is kept as a pointer, so it must
    // outlive the object; a literal does.
    EnvSetting(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may no longer be valid once
        // setenv or unsetenv has run.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, since one set to an empty string is
    // not the same as none.
    ~EnvSetting() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly over a later setting.
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST_F(TextFileTest, EveryByteValueLoadsAndSavesUnchanged) {
    const std::string bytes = AllByteValues();
    dir.Write("ALLE.DAT", bytes);
    ASSERT_TRUE(LoadTextFile(editor, DosName("ALLE.DAT"), form));
    EXPECT_EQ(editor.Text(), bytes);
    EXPECT_EQ(editor.curPtr, 0u);
    // The three rounds of byte values give 3 line ends and the tail 3 more; the last line counts
    // as well, which makes 7.
    EXPECT_EQ(editor.limit.y, 3 + 3 + 1);
    EXPECT_FALSE(editor.modified);

    // With the gap in the middle of the text, both halves are written and nothing else.
    editor.MoveTo(300);
    // The X goes in and the byte after it goes out, so the text has changed although its length
    // has not.
    editor.Type("X");
    editor.DeleteRange(editor.curPtr, editor.curPtr + 1, false);
    const std::string edited = editor.Text();
    ASSERT_TRUE(editor.modified);
    // Clears what the editing asked for, so that doneFlags below shows the effect of saving alone.
    editor.ResetUpdates();
    ASSERT_TRUE(SaveTextFile(editor, DosName("ALLE.DAT"), form));
    EXPECT_EQ(dir.Read("ALLE.DAT"), edited);
    EXPECT_FALSE(editor.modified);
    EXPECT_EQ(editor.doneFlags, ufUpdate);
    EXPECT_TRUE(dialogs.requests.empty());
}

// A missing file is no error: loading succeeds without a message and drops the text that was there
// before.
TEST_F(TextFileTest, AFileThatDoesNotExistIsANewEmptyText) {
    editor.Type("alt");
    ASSERT_TRUE(LoadTextFile(editor, DosName("NEU.TXT"), form));
    EXPECT_EQ(editor.bufLen, 0u);
    EXPECT_FALSE(editor.modified);
    EXPECT_TRUE(dialogs.requests.empty());
    editor.Type("Hallo\r\n");
    // Backups are on, but with no old file to keep, saving must not create a .BAK.
    EditorFlags = efBackupFiles | efPromptOnReplace;
    ASSERT_TRUE(SaveTextFile(editor, DosName("NEU.TXT"), form));
    EXPECT_EQ(dir.Read("NEU.TXT"), "Hallo\r\n");
    EXPECT_FALSE(Exists("NEU.BAK"));
}

TEST_F(TextFileTest, AReadOnlyFileIsLoaded) {
    const auto path = dir.Write("NUR.TXT", "lesen\r\n");
    // With read permission alone, loading must not ask for write access to the file.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_TRUE(LoadTextFile(editor, DosName("NUR.TXT"), form));
    EXPECT_EQ(editor.Text(), "lesen\r\n");
}

TEST_F(TextFileTest, FilesThatCannotBeLoadedLeaveAnEmptyText) {
    // Without the Linux forms a file over the DOS limit is refused, as every file once was.
    EnvSetting dosOnly("VLM_UTF8", "N");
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
        // The rows share one recorder and one editor, so earlier requests are cleared, and the
        // text loaded next shows that a refused file empties the editor instead of leaving the old
        // text.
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

// Builds its own objects instead of using the fixture because it needs a small pool: 4096 + 16 =
// 4112 bytes cannot hold a file of 5000.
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

// The backup name depends on the extension: .TXT is exchanged for .BAK, a name without an
// extension gets .BAK, and other extensions stay with .BAK added. So ALT.BAK is kept as
// ALT.BAK.BAK and not overwritten by its own backup.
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
        // A backup from an earlier save already exists. With backups on it must be replaced by the
        // text just loaded; with backups off it must stay as it is.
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

// The file is opened as brief.txt but is BRIEF.TXT on disk. Saving must write to that file, and
// the backup takes its name from the one on disk, or a folder that tells upper from lower case
// would end up with a second spelling.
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
    // The folder FEHLT was never created, so the file cannot be created in it either.
    const std::string name = DosName("FEHLT") + "\\BRIEF.TXT";
    EXPECT_FALSE(SaveTextFile(editor, name, form));
    // A text that was not written must still count as modified, or it could be closed without a
    // question and lost.
    EXPECT_TRUE(editor.modified);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edCreateError);
    EXPECT_EQ(dialogs.requests[0].fileName, name);
}

namespace {

// One file with the form that loading must choose for it and the bytes that saving must give after
// an edit.
struct FormCase {
    const char* what;
    std::string file;  ///< the bytes on disk
    TextForm form;     ///< the form it is edited in
    std::string saved; ///< the file after "Ü" and Enter are typed at the start
    // Null means that the variable is not set at all during the row.
    const char* utf8Setting = nullptr;
    TextForm blank = {}; ///< the form of new texts
};

// The values of a form are its kind, whether lines end in LF alone, and whether the file starts
// with a byte order mark.
constexpr TextForm dosForm{};
constexpr TextForm utf8Form{TextKind::Linux, false, false};
constexpr TextForm utf8LfForm{TextKind::Linux, true, false};
constexpr TextForm bomLfForm{TextKind::Linux, true, true};

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// The rows show how a form is chosen. A NUL byte makes a DOS text even with LF lines, and so does
// CR LF unless the file holds UTF-8 characters or lines ending in LF alone. LF lines or valid
// UTF-8 characters make a Linux text. In a mixed file the more frequent line end is used for new
// lines: one CR LF against two LF gives LF. Plain ASCII without a line end, or an empty file,
// takes the form of new texts. VLM_UTF8 set to N or n makes everything DOS, while J changes
// nothing.
std::vector<FormCase> FormCases() {
    using namespace std::string_literals;
    // Some literals are split after \xE1 because the e that follows is a hexadecimal digit and
    // would be read as part of the escape.
    return {
        {"DOS text",
         "Gr\x81\xE1"
         "e\r\nZeile\r\n",
         dosForm,
         "\x9A\r\nGr\x81\xE1"
         "e\r\nZeile\r\n"},
        {"CR LF in plain ASCII", "eins\r\nzwei\r\n", dosForm, "\x9A\r\neins\r\nzwei\r\n"},
        {"CP437 without line ends",
         "Gr\x81\xE1"
         "e",
         dosForm,
         "\x9A\r\nGr\x81\xE1"
         "e"},
        {"all 256 bytes", AllBytes(), dosForm, "\x9A\r\n" + AllBytes()},
        {"a NUL byte", "a\nb\0"s, dosForm, "\x9A\r\na\nb\0"s},
        {"LF, last line without LF", "eins\nzwei", utf8LfForm, "Ü\neins\nzwei"},
        {"LF, ends in LF", "eins\n\tzwei\f\n\n", utf8LfForm, "Ü\neins\n\tzwei\f\n\n"},
        {"UTF-8 without line end", "Grüße", utf8LfForm, "Ü\nGrüße"},
        {"UTF-8 with LF and €", "Preis: 5 € „netto“ – ok\n", utf8LfForm, "Ü\nPreis: 5 € „netto“ – ok\n"},
        {"UTF-8 with CR LF", "Müller\r\nZeile\r\n", utf8Form, "Ü\r\nMüller\r\nZeile\r\n"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBFGrüße\n", bomLfForm, "\xEF\xBB\xBFÜ\nGrüße\n"},
        {"UTF-8 with a control byte's glyph", "☺ä\n", utf8LfForm, "Ü\n☺ä\n"},
        {"Latin-1",
         "Gr\xFC\xDF"
         "e\nZeile\n",
         utf8LfForm,
         "Ü\nGr\xFC\xDF"
         "e\nZeile\n"},
        {"a cut character", "ab\nc\xC3", utf8LfForm, "Ü\nab\nc\xC3"},
        {"mixed, most LF", "a\r\nb\nc\n", utf8LfForm, "Ü\na\r\nb\nc\n"},
        {"mixed, most CR LF", "a\r\nb\r\nc\n", utf8Form, "Ü\r\na\r\nb\r\nc\n"},
        {"ASCII without a line end", "abc", dosForm, "\x9A\r\nabc"},
        {"ASCII without a line end, UTF-8 host", "abc", utf8LfForm, "Ü\nabc", nullptr, utf8LfForm},
        {"empty", "", dosForm, "\x9A\r\n"},
        {"empty, UTF-8 host", "", utf8LfForm, "Ü\n", nullptr, utf8LfForm},
        {"VLM_UTF8=N", "Grüße\n", dosForm, "\x9A\r\nGrüße\n", "N"},
        {"VLM_UTF8=n", "a\n", dosForm, "\x9A\r\na\n", "n"},
        {"VLM_UTF8=J", "a\n", utf8LfForm, "Ü\na\n", "J"},
    };
}

} // namespace

TEST_F(TextFileTest, EachFileIsEditedInTheFormItsBytesCallForAndSavedBackInIt) {
    // Backups stay off, so the many saves leave no further files in the folder.
    EditorFlags = efPromptOnReplace;
    for (const FormCase& c : FormCases()) {
        SCOPED_TRACE(c.what);
        EnvSetting setting("VLM_UTF8", c.utf8Setting);
        BlankTextForm = c.blank;
        dialogs.requests.clear();
        dir.Write("TEXT.TXT", c.file);
        form = bomLfForm; // loading sets it whatever it was
        ASSERT_TRUE(LoadTextFile(editor, DosName("TEXT.TXT"), form));
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(editor.kind, c.form.kind);
        // A byte order mark is 3 bytes long and is kept in the form, not in the text; offset 0 is
        // the first character after it.
        EXPECT_EQ(editor.Text(), c.file.substr(c.form.bom ? 3 : 0)) << "the text is the file's bytes";
        EXPECT_FALSE(editor.modified);
        EXPECT_TRUE(dialogs.requests.empty());

        ASSERT_TRUE(SaveTextFile(editor, DosName("TEXT.TXT"), form));
        // Saving straight after loading must not tidy up anything: mixed line ends, a cut
        // character and bytes that are not UTF-8 all go back as they were.
        EXPECT_EQ(dir.Read("TEXT.TXT"), c.file) << "an unchanged text must save as it came";

        editor.MoveTo(0);
        // The same letter is one byte in CP437 and two in UTF-8, and has to be typed in the
        // encoding of the text. Enter then adds the line end of the form.
        editor.Type(c.form.kind == TextKind::Dos ? "\x9A" : "Ü");
        editor.NewLine();
        ASSERT_TRUE(SaveTextFile(editor, DosName("TEXT.TXT"), form));
        EXPECT_EQ(dir.Read("TEXT.TXT"), c.saved);
    }
    // BlankTextForm is a global that the fixture does not put back, so it is reset here for the
    // tests that follow.
    BlankTextForm = {};
}

// MaxBufLength bytes of \x84 still make a DOS text, and one byte more makes a Linux text. The file
// with the mark is 3 bytes over the limit on disk, yet its text is exactly as long as the limit.
TEST_F(TextFileTest, TheLimitCountsTheEditedText) {
    // A file over the DOS limit is a Linux text whatever its bytes.
    const struct {
        const char* name;
        std::string file;
        TextKind kind;
    } cases[] = {
        {"DOS.TXT", std::string(MaxBufLength, '\x84'), TextKind::Dos},
        {"DOS2.TXT", std::string(MaxBufLength + 1, '\x84'), TextKind::Linux},
        {"ZEILEN.TXT", std::string(MaxBufLength, '\n'), TextKind::Linux},
        {"ZEILEN2.TXT", std::string(MaxBufLength + 1, '\n'), TextKind::Linux},
        // A byte order mark is not part of the text.
        {"BOM.TXT", "\xEF\xBB\xBF" + std::string(MaxBufLength, 'a'), TextKind::Linux},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.requests.clear();
        dir.Write(c.name, c.file);
        EXPECT_TRUE(LoadTextFile(editor, DosName(c.name), form));
        EXPECT_EQ(editor.kind, c.kind);
        EXPECT_EQ(editor.Text(), c.file.substr(c.name == std::string("BOM.TXT") ? 3 : 0));
        EXPECT_TRUE(dialogs.requests.empty());
    }
}

TEST_F(TextFileTest, ACp437CrLfFileOneByteOverTheDosLimitIsALinuxTextSavedByteForByte) {
    EditorFlags = 0;
    std::string file;
    while (file.size() < MaxBufLength + 1)
        file += "Gr\x81\xE1"
                "e\r\n";
    // Cuts the text to one byte more than a DOS text may have, wherever in a line that falls.
    file.resize(MaxBufLength + 1);
    dir.Write("GROSS.TXT", file);
    ASSERT_TRUE(LoadTextFile(editor, DosName("GROSS.TXT"), form));
    EXPECT_EQ(editor.kind, TextKind::Linux);
    EXPECT_FALSE(form.lfLines);
    // One repeated line is 7 bytes: five characters, CR and LF. The division counts the complete
    // lines, and 1 is added for the last one, whether it is cut short or empty.
    EXPECT_EQ(editor.limit.y, static_cast<int>(MaxBufLength + 1) / 7 + 1);
    ASSERT_TRUE(SaveTextFile(editor, DosName("GROSS.TXT"), form));
    EXPECT_EQ(dir.Read("GROSS.TXT"), file);

    // With the Linux forms turned off, the file that has just loaded is over the limit and is
    // refused.
    EnvSetting dosOnly("VLM_UTF8", "N");
    EXPECT_FALSE(LoadTextFile(editor, DosName("GROSS.TXT"), form));
    EXPECT_EQ(editor.bufLen, 0u);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
}

TEST_F(TextFileTest, OutOfMemoryLeavesALinuxTextAsItWas) {
    // One line over the DOS limit makes this a Linux text although it is plain ASCII.
    const std::string file = std::string(MaxBufLength, 'a') + "\nEnde\n";
    dir.Write("TEXT.TXT", file);
    ASSERT_TRUE(LoadTextFile(editor, DosName("TEXT.TXT"), form));
    ASSERT_EQ(editor.kind, TextKind::Linux);
    editor.MoveTo(MaxBufLength);
    editor.Type("x");
    const unsigned cursor = editor.curPtr;
    // No more memory for Linux texts than they hold now: a big paste cannot grow this one.
    SetTextMemoryLimit(0);
    const std::string paste(4u << 20, 'p');
    dialogs.requests.clear();
    // The paste is 4 MiB. It must fail as a whole, with one message, and leave text, cursor and
    // line count as they were.
    EXPECT_FALSE(editor.InsertText(reinterpret_cast<const std::uint8_t*>(paste.data()),
                                   static_cast<unsigned>(paste.size()), false));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
    EXPECT_EQ(editor.Text(), std::string(MaxBufLength, 'a') + "x\nEnde\n");
    EXPECT_EQ(editor.curPtr, cursor);
    // The long line, "Ende" and the empty line after the last LF.
    EXPECT_EQ(editor.limit.y, 3);
    // The typing before the failed paste is still one undo step.
    editor.Undo();
    EXPECT_EQ(editor.Text(), file);

    // Nor does a file that needs more than the limit load.
    dir.Write("MEHR.TXT", std::string(8u << 20, 'm'));
    // A second editor is used, so the first text still holds its memory while the 8 MiB file is
    // refused.
    TestBuffer other;
    dialogs.requests.clear();
    EXPECT_FALSE(LoadTextFile(other, DosName("MEHR.TXT"), form));
    EXPECT_EQ(other.bufLen, 0u);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].dialog, edOutOfMemory);
    // The limit applies to the whole program, so it is lifted again for the tests that follow.
    SetTextMemoryLimit(SIZE_MAX);
}
