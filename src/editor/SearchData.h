#pragma once
// The records the find, replace and go-to dialogs exchange with the editors, and the search and
// replacement texts that every editor shares.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

/// The last search text (UTF-8, at most maxFindStrLen bytes), shared by all editors; empty at first.
extern std::string FindStr;
/// The last replacement text (UTF-8, at most maxReplaceStrLen bytes); empty at first.
extern std::string ReplaceStr;

/// The text of a length-prefixed field; a length byte beyond the field's room counts as full.
template <std::size_t N> std::string FieldText(const std::uint8_t (&field)[N]) {
    const std::size_t length = std::min<std::size_t>(field[0], N - 1);
    return std::string(reinterpret_cast<const char*>(field + 1), length);
}

/// Stores text in a length-prefixed field, cut to the field's room.
template <std::size_t N> void SetFieldText(std::uint8_t (&field)[N], std::string_view text) {
    const std::size_t length = std::min(text.size(), N - 1);
    field[0] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length, field + 1);
}
