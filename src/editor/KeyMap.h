#pragma once
// The editor's three key maps: the first table, the quick table (Ctrl-Q) and the block table (Ctrl-K).
#include <cstdint>
#include <span>

/// One key binding. A key with scan code 0 matches every key of that character code, any other
/// key only itself. A command kmPrefix + n sends the next key to table n.
struct KeyMapEntry {
    std::uint16_t key;
    std::uint16_t command;
};

/// Commands from kmPrefix on are prefixes: the low byte is the table for the next key.
constexpr std::uint16_t kmPrefix = 0xFF00;

/// Number of key maps (key states 0 to 2).
constexpr int KeyMapCount = 3;

/// The entries of table state (0: first, 1: quick, 2: block); empty for any other state.
std::span<const KeyMapEntry> KeyMap(int state);

/// The command that table state binds to key, or 0 when no entry matches.
std::uint16_t ScanKeyMap(int state, std::uint16_t key);
