#pragma once
// A one-line text field of at most MaxLen CP437 characters (or MaxLen bytes of UTF-8) that scrolls
// sideways, with selection, insert and overwrite, and an optional masked echo for passwords.
#include <string>
#include <string_view>

#include "platform/ui/core/TView.h"

/// Input line: passive, active, selected text, scroll arrows.
inline constexpr std::string_view cpInputLine{"\x13\x13\x14\x15", 4};

/// What a masked input line shows for each character.
constexpr std::uint8_t maskChar = '*';

class TInputLine : public TView {
public:
    /// An input line over bounds (one row) taking at most aMaxLen (1 .. 255) characters.
    TInputLine(const TRect& bounds, int aMaxLen);

    std::string Data;    ///< the text, CP437 bytes (UTF-8 when utf8), at most MaxLen of them
    int MaxLen;          ///< the most bytes the line takes
    int CurPos = 0;      ///< cursor index, 0 = before the first character
    int FirstPos = 0;    ///< index of the first visible character
    int SelStart = 0;    ///< start of the selection
    int SelEnd = 0;      ///< end of the selection (exclusive); no selection when equal to SelStart
    bool masked = false; ///< shows maskChar for every character instead of the text
    /// The text is UTF-8 and takes every character typed or pasted; the indexes stand at the
    /// starts of characters, and a wide character takes two columns.
    bool utf8 = false;

    /// Text from column 1, the selection highlighted, ◄ and ► where text is cut off.
    void Draw() override;
    /// cpInputLine.
    TPalette& GetPalette() const override;
    /// Editing keys, typing, pastes, mouse placing and selecting; keys it does not know stay unhandled.
    void HandleEvent(TEvent& event) override;
    /// Selects the whole text when the line is selected or its window activated.
    void SetState(std::uint16_t aState, bool enable) override;
    /// Selects the whole text with the cursor at its end (enable), or nothing with the cursor at 0.
    void SelectAll(bool enable);
    /// 1 + MaxLen: a length byte and MaxLen text bytes.
    std::size_t DataSize() override;
    /// Writes the length byte and the text, zero-filled to MaxLen.
    void GetData(void* rec) override;
    /// Takes the text (at most MaxLen bytes of it) and selects it.
    void SetData(const void* rec) override;

protected:
    /// The index of the character after (before) the one at index i.
    int NextPos(int i) const;
    int PrevPos(int i) const;
    /// Columns the text from index from to index to takes.
    int Columns(int from, int to) const;

private:
    /// The index whose column, counted from index from, is column (or the last one before it).
    int PosAtColumn(int from, int column) const;
    void MakeCursorVisible();
    bool CanScroll(int delta) const;
    int MouseDelta(const TEvent& event) const;
    int MousePos(const TEvent& event) const;
    void DeleteSelect();
    void InsertPaste(std::string_view pasted);
    /// A press scrolls on an arrow, selects everything on a double click, else marks while held.
    void TrackPress(TEvent& event);
    /// Moves, deletes, switches overwrite or types for key; false when the key is not the line's.
    bool EditByKey(const KeyDownEvent& key);
    bool TypeCharacter(const KeyDownEvent& key);
};
