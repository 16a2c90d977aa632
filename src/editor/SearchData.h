#pragma once
// The records the find, replace and go-to dialogs exchange with the editors, and the search and
// replacement texts that every editor shares.
#include <cstdint>
#include <string>

/// The most characters of the search text.
constexpr int maxFindStrLen = 80;
/// The most characters of the replacement text.
constexpr int maxReplaceStrLen = 80;
/// The most digits of a line or column number in the go-to dialog.
constexpr int maxGotoStrLen = 5;

// The dialogs read and write these field by field in the order of their controls, so no gaps.
#pragma pack(push, 1)

/// The record of edFind: the search text (a length byte and 80 bytes), then the options word.
struct TFindData {
    std::uint8_t find[1 + maxFindStrLen]; ///< length byte, then the search text
    std::uint16_t options;                ///< the editor's search flags (ef...)
};

/// The record of edReplace: search text, replacement text, options word.
struct TReplaceData {
    std::uint8_t find[1 + maxFindStrLen];       ///< length byte, then the search text
    std::uint8_t replace[1 + maxReplaceStrLen]; ///< length byte, then the replacement text
    std::uint16_t options;                      ///< the editor's search flags (ef...)
};

/// The record of edGotoLine: line and column as decimal texts of at most 5 digits, length-prefixed.
struct TGotoData {
    std::uint8_t lineText[1 + maxGotoStrLen];   ///< length byte, then the line number (1 = first)
    std::uint8_t columnText[1 + maxGotoStrLen]; ///< length byte, then the column number (1 = first)
};

#pragma pack(pop)

static_assert(sizeof(TFindData) == 83 && sizeof(TReplaceData) == 164 && sizeof(TGotoData) == 12);

/// The last search text (CP437, at most maxFindStrLen bytes), shared by all editors; empty at first.
extern std::string FindStr;
/// The last replacement text (CP437, at most maxReplaceStrLen bytes); empty at first.
extern std::string ReplaceStr;
