/*
 * Checks the find, replace and go-to-line dialogs by passing a filled record to
 * EditorRequestDialog and comparing it afterwards with what the scripted keys should have
 * produced. The record carries data both ways: its fields appear in the dialog, OK writes them
 * back, and Esc must leave them untouched. Callbacks and keys are queued before the request,
 * because it returns only when the dialog has closed. Some tests also compare a picture, the
 * cursor's place or the newest history entry.
 */
#include "edit/SearchDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "edit/EditTestSupport.h"
#include "edit/EditorRequestDialog.h"
#include "edit/GotoDialog.h"
#include "edit/RunDialog.h"
#include "editor/EditorDialog.h"
#include "editor/EditorFlags.h"
#include "editor/SearchData.h"
#include "platform/ui/core/Memory.h"
#include "platform/ui/dialogs/HistoryList.h"
#include "platform/ui/dialogs/TDialog.h"

namespace {

using namespace edit_testing;

// Where the dialogs stand on the 80 by 25 screen, centred on the desktop.
const TRect findArea(21, 6, 59, 18);
const TRect replaceArea(20, 4, 60, 20);
// 28 by 8 cells: (80 - 28) / 2 gives column 26, and (23 - 8) / 2 gives desktop row 7, which is
// screen row 8.
const TRect gotoArea(26, 8, 54, 16);

// The record starts out zeroed, so bytes beyond the text have a known value when whole records are
// compared with memcmp.
TFindData FindRecord(std::string_view text, std::uint16_t options) {
    TFindData data{};
    SetFieldText(data.find, text);
    data.options = options;
    return data;
}

TReplaceData ReplaceRecord(std::string_view find, std::string_view replace, std::uint16_t options) {
    TReplaceData data{};
    SetFieldText(data.find, find);
    SetFieldText(data.replace, replace);
    data.options = options;
    return data;
}

TGotoData GotoRecord(std::string_view line, std::string_view column) {
    TGotoData data{};
    SetFieldText(data.lineText, line);
    SetFieldText(data.columnText, column);
    return data;
}

class SearchDialogs : public testing::Test {
protected:
    // A picture of area and the cursor's place once the dialog is up.
    void Look(const TRect& area) {
        // Call Look before Keys: callbacks and keys are served in the order queued. The picture
        // comes first because it also updates the screen before the cursor is read.
        d.Snap(picture, area);
        d.Then([this] { cursor = {d.terminal.Cursor().x, d.terminal.Cursor().y}; });
    }

    DialogApp d;
    std::string picture;
    TPoint cursor;
};

// The record is exchanged with the dialog as one block, so the sizes must agree exactly; a field
// added on one side alone would shift or cut off the data. The dialogs are not run here, hence the
// unique_ptr to free them.
TEST_F(SearchDialogs, RecordsMatchWhatTheDialogsReadAndWrite) {
    const std::unique_ptr<TDialog> find(NewFindDialog()), replace(NewReplaceDialog()), go(NewGotoDialog());
    EXPECT_EQ(find->DataSize(), sizeof(TFindData));
    EXPECT_EQ(replace->DataSize(), sizeof(TReplaceData));
    EXPECT_EQ(go->DataSize(), sizeof(TGotoData));
    EXPECT_EQ(find->helpCtx, 45);
    EXPECT_EQ(replace->helpCtx, 48);
    EXPECT_EQ(go->helpCtx, 53);
}

// Of the three option bits set, efCaseSensitive alone has a check box here. The keys change both
// the text and an option before Esc, so the byte comparison would reveal any early write to the
// record.
TEST_F(SearchDialogs, FindShowsTheRecordWithTheCursorInTheSearchTextAndEscLeavesItAsItWas) {
    TFindData data = FindRecord("abc", efCaseSensitive | efBackupFiles | efReplaceAll);
    const TFindData before = data;
    Look(findArea);
    d.Keys("xyz<Alt-W><Esc>");
    EXPECT_EQ(EditorRequestDialog(edFind, &data), cmCancel);
    EXPECT_EQ(picture, R"(
╔═[■]══════════ Suchen ══════════════╗|
║                                    ║|
║  Suchtext                          ║|
║   abc                         ▐↓▌  ║|
║                                    ║|
║   [X] Groß/klein unterscheiden     ║|
║   [ ] Nur ganze Wörter             ║|
║                                    ║|
║                                    ║|
║              OK    ▄  Abbruch  ▄   ║|
║           ▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀   ║|
╚════════════════════════════════════╝|
)");
    // The cursor stands right behind "abc": the dialog's corner (21, 6) plus 7 columns and 3 rows.
    EXPECT_EQ(cursor, (TPoint{28, 9}));
    EXPECT_EQ(std::memcmp(&data, &before, sizeof data), 0);
}

// Alt-G switches case sensitivity on and Alt-W switches whole words off. The other three bits have
// no check box in this dialog and must come back as they went in.
TEST_F(SearchDialogs, FindFlipsOnlyTheBitsItShows) {
    TFindData data = FindRecord("alt", efWholeWordsOnly | efReplaceAll | efDoReplace | efBackupFiles);
    d.Keys("gesucht<Alt-G><Alt-W><Enter>");
    EXPECT_EQ(EditorRequestDialog(edFind, &data), cmOK);
    EXPECT_EQ(FieldText(data.find), "gesucht");
    // The options word of a packed record is copied out, never bound to a reference.
    const std::uint16_t options = data.options;
    EXPECT_EQ(options, efCaseSensitive | efReplaceAll | efDoReplace | efBackupFiles);
    EXPECT_EQ(HistoryStr(hlSearchText, 0), "gesucht");
}

// efBackupFiles is set too but has no check box, so one cross is expected, at "Fragen vor
// Ersetzen".
TEST_F(SearchDialogs, ReplaceShowsBothTextsAndTheFourOptions) {
    TReplaceData data = ReplaceRecord("alt", "neu", efBackupFiles | efPromptOnReplace);
    Look(replaceArea);
    d.Keys("<Esc>");
    EXPECT_EQ(EditorRequestDialog(edReplace, &data), cmCancel);
    EXPECT_EQ(picture, R"(
╔═[■]══════════ Ersetzen ══════════════╗|
║                                      ║|
║  Suchtext                            ║|
║   alt                           ▐↓▌  ║|
║                                      ║|
║  Neuer Text                          ║|
║   neu                           ▐↓▌  ║|
║                                      ║|
║   [ ] Groß/klein unterscheiden       ║|
║   [ ] Nur ganze Wörter               ║|
║   [X] Fragen vor Ersetzen            ║|
║   [ ] Alle ersetzen                  ║|
║                                      ║|
║                 OK    ▄  Abbruch  ▄  ║|
║              ▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀  ║|
╚══════════════════════════════════════╝|
)");
    EXPECT_EQ(cursor, (TPoint{27, 7}));
}

// Alt-A sets efReplaceAll and Alt-F clears efPromptOnReplace, while efBackupFiles and efDoReplace
// pass through unseen. Each text goes to a history of its own.
TEST_F(SearchDialogs, ReplaceReturnsBothTextsToTheirHistoriesAndKeepsTheHiddenBits) {
    TReplaceData data = ReplaceRecord("", "", efBackupFiles | efPromptOnReplace | efDoReplace);
    d.Keys("Mann<Tab>Frau<Alt-A><Alt-F><Enter>");
    EXPECT_EQ(EditorRequestDialog(edReplace, &data), cmOK);
    EXPECT_EQ(FieldText(data.find), "Mann");
    EXPECT_EQ(FieldText(data.replace), "Frau");
    const std::uint16_t options = data.options;
    EXPECT_EQ(options, efBackupFiles | efReplaceAll | efDoReplace);
    EXPECT_EQ(HistoryStr(hlSearchText, 0), "Mann");
    EXPECT_EQ(HistoryStr(hlReplaceText, 0), "Frau");
}

// Replacing all of an empty text would do nothing and say nothing: the dialog says what is missing
// and stays open with the cursor in the search text.
TEST_F(SearchDialogs, ReplaceWithoutSearchTextSaysSoAndStaysOpen) {
    TReplaceData data = ReplaceRecord("", "Frau", efReplaceAll);
    std::string message;
    // The first Enter is refused and brings up the message box, which the picture catches. The
    // second closes that box, "Mann" then lands in the search text, and the third Enter is
    // accepted, all within one request.
    d.Keys("<Enter>");
    d.Snap(message, TRect(20, 8, 60, 17));
    d.Keys("<Enter>Mann<Enter>");
    EXPECT_EQ(EditorRequestDialog(edReplace, &data), cmOK);
    EXPECT_NE(message.find("Suchtext fehlt."), std::string::npos) << message;
    EXPECT_EQ(FieldText(data.find), "Mann");
    EXPECT_EQ(FieldText(data.replace), "Frau");
}

// Of the 81 characters typed the last is a different letter, so the check shows that the surplus
// one is dropped and does not overwrite or push out an earlier one.
TEST_F(SearchDialogs, SearchTextTakesEightyCharactersAndRefusesTheNext) {
    TFindData data = FindRecord("", 0);
    const std::string eighty(80, 'x');
    d.Keys(eighty + "y<Enter>");
    EXPECT_EQ(EditorRequestDialog(edFind, &data), cmOK);
    EXPECT_EQ(FieldText(data.find), eighty);
}

// The result tells Ctrl-A from Home: had Ctrl-A gone to the start of the line, Ctrl-T would have
// deleted "foo" and not "bar".
TEST_F(SearchDialogs, WordKeysWorkInTheSearchTextWhileHomeStillGoesToTheStart) {
    TFindData data = FindRecord("foo, bar", 0);
    // Ctrl-A to the start of 'bar', Ctrl-T deletes it, Home, Ctrl-F to after 'foo, '.
    d.Keys("^A^T<Home>^FX<Enter>");
    EXPECT_EQ(EditorRequestDialog(edFind, &data), cmOK);
    EXPECT_EQ(FieldText(data.find), "foo, X");
}

// The picture still shows 12 and 3, as it is taken before the keys. Typing replaces each field's
// old content, and Tab leads from line to column.
TEST_F(SearchDialogs, GotoShowsLineAndColumnAndReturnsBothFields) {
    TGotoData data = GotoRecord("12", "3");
    Look(gotoArea);
    d.Keys("40<Tab>7<Enter>");
    EXPECT_EQ(EditorRequestDialog(edGotoLine, &data), cmOK);
    EXPECT_EQ(picture, R"(
╔═[■]════ Gehe zu ═════════╗|
║                          ║|
║    Zeile      Spalte     ║|
║     12         3         ║|
║                          ║|
║     OK    ▄    Abbruch ▄ ║|
║   ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀ ║|
╚══════════════════════════╝|
)");
    EXPECT_EQ(cursor, (TPoint{34, 11}));
    EXPECT_EQ(FieldText(data.lineText), "40");
    EXPECT_EQ(FieldText(data.columnText), "7");
}

// Digits beyond the fifth are dropped, and the Tab after them still reaches the second field.
TEST_F(SearchDialogs, GotoFieldsTakeFiveDigits) {
    TGotoData data = GotoRecord("", "");
    d.Keys("1234567<Tab>98765432<Enter>");
    EXPECT_EQ(EditorRequestDialog(edGotoLine, &data), cmOK);
    EXPECT_EQ(FieldText(data.lineText), "12345");
    EXPECT_EQ(FieldText(data.columnText), "98765");
}

TEST_F(SearchDialogs, DialogsThatCannotBeMadeAnswerCancelAndLeaveTheRecord) {
    SetLowMemory(true);
    TReplaceData data = ReplaceRecord("alt", "neu", efPromptOnReplace);
    const TReplaceData before = data;
    TGotoData go = GotoRecord("1", "1");
    // Nothing opens: the empty script would fail a dialog that waited for keys.
    EXPECT_EQ(EditorRequestDialog(edReplace, &data), cmCancel);
    EXPECT_EQ(EditorRequestDialog(edGotoLine, &go), cmCancel);
    // Taken back before the remaining checks so that later tests can open dialogs again.
    SetLowMemory(false);
    EXPECT_EQ(std::memcmp(&data, &before, sizeof data), 0);
    EXPECT_EQ(FieldText(go.lineText), "1");
}

// With a null record there is nothing to fill in or read back, and the closing command is still
// returned.
TEST_F(SearchDialogs, RunDialogWithoutRecordJustRunsIt) {
    d.Keys("<Enter>");
    EXPECT_EQ(RunDialog(NewGotoDialog(), nullptr), cmOK);
}

} // namespace
