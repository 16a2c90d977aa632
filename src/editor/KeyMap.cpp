/*
 * Turns a key code into an editor command by scanning one of three constant tables. ScanKeyMap
 * gets its entries from KeyMap and returns the command of the first match. The first table answers
 * two keys with kmPrefix + 1 and kmPrefix + 2; no state is kept here, so the caller has to pass
 * that low byte as state with the next key.
 */
#include "editor/KeyMap.h"

#include "editor/EditorCommands.h"
#include "platform/term/KeyCodes.h"
#include "platform/ui/core/Commands.h"

namespace {

using namespace term;

// Ctrl('A') is 1 and Ctrl('Z') is 26; the letter must be a capital.
constexpr std::uint16_t Ctrl(char letter) {
    return static_cast<std::uint16_t>(letter - 'A' + 1);
}

constexpr KeyMapEntry FirstKeys[] = {
    {Ctrl('A'), cmWordLeft},   {kbCtrlLeft, cmWordLeft},   {Ctrl('D'), cmCharRight},
    {kbRight, cmCharRight},    {Ctrl('S'), cmCharLeft},    {kbLeft, cmCharLeft},
    {Ctrl('F'), cmWordRight},  {kbCtrlRight, cmWordRight}, {Ctrl('E'), cmLineUp},
    {kbUp, cmLineUp},          {Ctrl('X'), cmLineDown},    {kbDown, cmLineDown},
    {Ctrl('R'), cmPageUp},     {kbPgUp, cmPageUp},         {Ctrl('C'), cmPageDown},
    {kbPgDn, cmPageDown},      {kbHome, cmLineStart},      {kbEnd, cmLineEnd},
    {kbCtrlPgUp, cmTextStart}, {kbCtrlPgDn, cmTextEnd},    {Ctrl('G'), cmDelChar},
    {kbDel, cmDelChar},        {Ctrl('H'), cmBackSpace},   {Ctrl('T'), cmDelWord},
    {Ctrl('Y'), cmDelLine},    {Ctrl('M'), cmNewLine},     {Ctrl('O'), cmIndentMode},
    {Ctrl('V'), cmInsMode},    {kbIns, cmInsMode},         {Ctrl('L'), cmSearchAgain},
    {Ctrl('Z'), cmUndo},       {kbShiftIns, cmPaste},      {kbShiftDel, cmCut},
    {kbCtrlIns, cmCopy},       {kbCtrlDel, cmClear},       {Ctrl('Q'), kmPrefix + 1},
    {Ctrl('K'), kmPrefix + 2}, {Ctrl('B'), cmRedo},
};

// Letters are compared as they stand, so 'a' finds nothing here: the caller has to pass capitals.
constexpr KeyMapEntry QuickKeys[] = {
    {'A', cmReplace},   {'C', cmTextEnd},   {'D', cmLineEnd}, {'F', cmFind},      {'H', cmDelStart},
    {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},  {'W', cmWrapLines},
};

constexpr KeyMapEntry BlockKeys[] = {
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
};

} // namespace

std::span<const KeyMapEntry> KeyMap(int state) {
    switch (state) {
    case 0:
        return FirstKeys;
    case 1:
        return QuickKeys;
    case 2:
        return BlockKeys;
    default:
        return {};
    }
}

std::uint16_t ScanKeyMap(int state, std::uint16_t key) {
    for (const KeyMapEntry& entry : KeyMap(state)) {
        // An entry without a scan code matches the character alone.
        const std::uint16_t compared = entry.key > 0xFF ? 0xFFFF : 0x00FF;
        // Key 0x1C0D masked with 0x00FF gives 0x0D and so matches Ctrl('M'); an entry above 0xFF
        // needs all 16 bits equal.
        if ((key & compared) == entry.key) return entry.command;
    }
    return 0;
}
