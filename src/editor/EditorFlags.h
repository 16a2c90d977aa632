#pragma once
// The search and backup options all editors share.
#include <cstdint>

// Options in EditorFlags.
constexpr std::uint16_t efCaseSensitive = 0x0001;   ///< search matches case exactly
constexpr std::uint16_t efWholeWordsOnly = 0x0002;  ///< search matches whole words only
constexpr std::uint16_t efPromptOnReplace = 0x0004; ///< ask before each replacement
constexpr std::uint16_t efReplaceAll = 0x0008;      ///< replace every occurrence
constexpr std::uint16_t efDoReplace = 0x0010;       ///< the running search replaces
constexpr std::uint16_t efBackupFiles = 0x0100;     ///< keep the old file as .BAK when saving

/// Search and backup options shared by all editors (backup copies and prompt on replace at first).
extern std::uint16_t EditorFlags;
