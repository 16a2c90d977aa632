#pragma once
// The editor's own command codes; the standard ones (cmCut ... cmClear, cmOK, ...) are the framework's.
#include <cstdint>

constexpr std::uint16_t cmSave = 80;        ///< save the text under its name
constexpr std::uint16_t cmSaveAs = 81;      ///< save the text under a new name
constexpr std::uint16_t cmFind = 82;        ///< ask for a search text and find it
constexpr std::uint16_t cmReplace = 83;     ///< ask for search and replacement texts and replace
constexpr std::uint16_t cmSearchAgain = 84; ///< repeat the last find or replace
constexpr std::uint16_t cmGotoLine = 85;    ///< ask for a line and column and go there
constexpr std::uint16_t cmWrapLines = 87;   ///< switch wrapping long lines on screen

constexpr std::uint16_t cmCharLeft = 500;    ///< cursor one character left
constexpr std::uint16_t cmCharRight = 501;   ///< cursor one character right
constexpr std::uint16_t cmWordLeft = 502;    ///< cursor to the previous word
constexpr std::uint16_t cmWordRight = 503;   ///< cursor to the next word
constexpr std::uint16_t cmLineStart = 504;   ///< cursor to the start of the line
constexpr std::uint16_t cmLineEnd = 505;     ///< cursor to the end of the line
constexpr std::uint16_t cmLineUp = 506;      ///< cursor one line up
constexpr std::uint16_t cmLineDown = 507;    ///< cursor one line down
constexpr std::uint16_t cmPageUp = 508;      ///< cursor one page up
constexpr std::uint16_t cmPageDown = 509;    ///< cursor one page down
constexpr std::uint16_t cmTextStart = 510;   ///< cursor to the start of the text
constexpr std::uint16_t cmTextEnd = 511;     ///< cursor to the end of the text
constexpr std::uint16_t cmNewLine = 512;     ///< break the line at the cursor
constexpr std::uint16_t cmBackSpace = 513;   ///< delete the character before the cursor
constexpr std::uint16_t cmDelChar = 514;     ///< delete the character at the cursor
constexpr std::uint16_t cmDelWord = 515;     ///< delete up to the next word
constexpr std::uint16_t cmDelStart = 516;    ///< delete from the line start to the cursor
constexpr std::uint16_t cmDelEnd = 517;      ///< delete from the cursor to the line end
constexpr std::uint16_t cmDelLine = 518;     ///< delete the whole line
constexpr std::uint16_t cmInsMode = 519;     ///< switch between insert and overwrite
constexpr std::uint16_t cmStartSelect = 520; ///< start block marking
constexpr std::uint16_t cmHideSelect = 521;  ///< end block marking and drop the selection
constexpr std::uint16_t cmIndentMode = 522;  ///< switch auto indent
constexpr std::uint16_t cmRedo = 525;        ///< do the last step taken back again

constexpr std::uint16_t cmUpdateTitle = 530; ///< broadcast: the file name changed, redraw the title
