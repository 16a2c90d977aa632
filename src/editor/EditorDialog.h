#pragma once
// The editor's request hook, its dialog codes, the shared search and backup options and word characters.
#include <cstdint>

/// Dialog codes an editor passes to EditorDialog.
constexpr int edOutOfMemory = 0;
constexpr int edReadError = 1;
constexpr int edWriteError = 2;
constexpr int edCreateError = 3;
constexpr int edSaveModify = 4;
constexpr int edSaveUntitled = 5;
constexpr int edSaveAs = 6;
constexpr int edFind = 7;
constexpr int edSearchFailed = 8;
constexpr int edReplace = 9;
constexpr int edReplacePrompt = 10;
constexpr int edGotoLine = 11;

/// A function that answers an editor's request (dialog code, one argument) with a command code. The
/// argument: for edReadError ... edSaveAs a std::string* to the file name (edSaveAs may rewrite it, at
/// most 79 characters); for edReplacePrompt the cursor's screen column in the low and row in the high
/// 16 bits of the value itself; edOutOfMemory and edSearchFailed pass nullptr.
using TEditorDialog = std::uint16_t (*)(int dialog, void* info);

/// Answers every request with cmCancel; EditorDialog starts as this.
std::uint16_t DefEditorDialog(int dialog, void* info);

/// Every message, question and dialog of the editors goes through here; start-up installs the program's.
extern TEditorDialog EditorDialog;

// Options in EditorFlags.
constexpr std::uint16_t efCaseSensitive = 0x0001;   ///< search matches case exactly
constexpr std::uint16_t efWholeWordsOnly = 0x0002;  ///< search matches whole words only
constexpr std::uint16_t efPromptOnReplace = 0x0004; ///< ask before each replacement
constexpr std::uint16_t efReplaceAll = 0x0008;      ///< replace every occurrence
constexpr std::uint16_t efDoReplace = 0x0010;       ///< the running search replaces
constexpr std::uint16_t efBackupFiles = 0x0100;     ///< keep the old file as .BAK when saving

/// Search and backup options shared by all editors (backup copies and prompt on replace at first).
extern std::uint16_t EditorFlags;

/// True for the bytes that make up words: digits, letters, underscore, and the CP437 accented and
/// Greek letters; every other byte separates words.
bool IsWordChar(std::uint8_t ch);
