#pragma once
// History lists: numbered lists of earlier input texts, shared by every dialog of the run,
// most recent first and without duplicates.
#include <cstdint>
#include <string>
#include <string_view>

/// The most entries a list keeps; the oldest go first.
constexpr int maxHistoryEntries = 64;

/// Puts text (CP437) at the front of list id, dropping an equal older entry; empty texts are
/// not recorded.
void HistoryAdd(std::uint8_t id, std::string_view text);
/// Number of entries in list id.
int HistoryCount(std::uint8_t id);
/// Entry index of list id (0: the most recent), or empty text when there is none.
std::string HistoryStr(std::uint8_t id, int index);
