#pragma once
// The editor as a view: draws its lines, turns keys and the mouse into editing, scrolls and
// keeps the editing commands enabled while it is active.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/GapBuffer.h"
#include "platform/ui/core/TView.h"

class TScrollBar;
class TIndicator;

class TEditor : public TView, public GapBuffer {
public:
    /// An editor over bounds that reports to the given scroll bars and indicator (each may be none).
    TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, TIndicator* aIndicator);
    /// Stops being the clipboard when it is one.
    ~TEditor() override;

    TScrollBar* hScrollBar; ///< shows and sets the first visible column, or none
    TScrollBar* vScrollBar; ///< shows and sets the first visible line, or none
    TIndicator* indicator;  ///< shows the cursor's line and column, or none
    bool wrapLines = false; ///< long lines wrap on screen at word boundaries (the text stays as it is)
    int wrapRow = 0;        ///< with wrapLines: rows of the first visible line above the view

    /// Turns key presses into editor commands through the key maps; a prefix key is consumed.
    virtual void ConvertEvent(TEvent& event);
    /// Mouse selection, typing, pastes, the editing commands and the scroll bars' broadcasts.
    void HandleEvent(TEvent& event) override;
    /// Inserts a pasted text (UTF-8) as one block in place of the selection: one undo step, no
    /// automatic indent, overwrite ignored, each CR, LF and CR LF as the text's line break. A Linux
    /// text takes it as it came; in a DOS text control characters become their CP437 bytes and
    /// characters without a CP437 form '?', and edPasteReplaced tells how many. A text that does
    /// not fit inserts nothing (edOutOfMemory).
    void InsertPaste(std::string_view utf8);
    /// Draws the visible lines from the scroll offset on.
    void Draw() override;
    /// Draws count rows from row y on, the first from the line that starts at linePtr.
    void DrawLines(int y, int count, unsigned linePtr);
    /// Lays out the line of a DOS text at linePtr into cells[0] .. cells[width - 1] (width at most
    /// 1024): low byte of colors for text, high byte for the selection.
    void FormatLine(term::Cell* cells, unsigned linePtr, int width, std::uint16_t colors);
    /// Lays out the columns first ... first + width - 1 of the line of a Linux text at linePtr into
    /// cells[0] .. cells[width - 1]: characters as themselves (wide ones in two cells, marks joined
    /// to their character), control characters as their PC glyphs, bytes that are not UTF-8 as
    /// their CP437 glyph in reversed colours.
    void FormatLinuxLine(term::Cell* cells, unsigned linePtr, int first, int width, std::uint16_t colors);
    /// The text offset under the mouse (screen coordinates), the point clamped into the view.
    unsigned GetMousePtr(TPoint mouse);
    /// Takes the new size, keeps the scroll offset inside the text and redraws.
    void ChangeBounds(const TRect& bounds) override;
    /// Shows the scroll bars and the indicator only while active; flushes screen work once exposed.
    void SetState(std::uint16_t aState, bool enable) override;
    /// Normal text and selected text: entries 6 and 7 of the window's palette.
    TPalette& GetPalette() const override;
    /// Switches between insert (line cursor) and overwrite (block cursor).
    void ToggleInsMode();
    /// Switches wrapping long lines on screen; the cursor's line comes to the middle of the view.
    void ToggleWrap();
    /// Scrolls the cursor into view, by rows while lines are wrapped.
    void TrackCursor(bool centre) override;
    /// True when the cursor's row is one of the visible rows.
    bool CursorVisible() const override;
    /// The cursor's place in the view (a row of -1 above it).
    TPoint CursorOnView() const;
    /// Enables the editing commands that apply now (only while this editor is active).
    virtual void UpdateCommands();
    /// Enables command when enable is true and this editor is active, else disables it.
    void SetCmdState(std::uint16_t command, bool enable);

    /// Replaces the selection by the selection of editor (undo as canUndo, selected in the clipboard).
    virtual bool InsertFrom(TEditor* editor);
    /// Puts the selection into the clipboard; false without a clipboard, when this is it, or when
    /// nothing is selected (the clipboard keeps what it has).
    bool ClipCopy();
    /// Puts the selection into the clipboard and deletes it.
    void ClipCut();
    /// Replaces the selection by the clipboard's selection; an empty clipboard changes nothing.
    void ClipPaste();
    /// True for the editor that Clipboard refers to.
    bool IsClipboard() const override;

protected:
    /// Places the cursor, redraws what is pending and updates scroll bars, indicator and commands.
    void DoUpdate() override;
    /// The view's width.
    int ViewWidth() const override { return size.x; }
    /// The view's height.
    int ViewHeight() const override { return size.y; }

private:
    /// A screen row of a wrapped text: a line (its start and number) and a row of it, from 0.
    struct RowPlace {
        unsigned linePtr;
        int line;
        int row;
    };
    /// The first display column of each row of the line at linePtr (the first is 0).
    std::vector<int> RowStarts(unsigned linePtr) const;
    RowPlace TopRow() const;
    RowPlace CursorRow() const;
    /// count rows on from place (back when negative), stopping at the text's first and last rows.
    RowPlace RowStep(RowPlace place, int count) const;
    int RowsBetween(RowPlace from, RowPlace to, int most) const;
    void ScrollToRow(RowPlace top);
    /// Scrolls a wrapped view by count rows.
    void ScrollRows(int count);
    /// The offset at column x of a row.
    unsigned RowPtr(RowPlace place, int x) const;
    /// Where the cursor goes count rows down (up when negative) in the same column of the view.
    unsigned RowMove(int count) const;
    void DrawWrapped();
    void HandleMouse(TEvent& event, std::uint8_t selectMode);
    /// Types what a key event carries; false when it carries nothing to type.
    bool TypeKey(const KeyDownEvent& key, bool centre);
    void TypeBytes(std::string_view bytes, bool centre);
    bool EditCommand(std::uint16_t command, std::uint8_t selectMode);
    /// Where a cursor-movement command puts the cursor; none for other commands.
    std::optional<unsigned> MoveTarget(std::uint16_t command);
    /// What a deletion command deletes; orSelection: the selection instead, when there is one.
    struct Deletion {
        unsigned from;
        unsigned to;
        bool orSelection;
    };
    std::optional<Deletion> DeletionRange(std::uint16_t command);
    void ScrollBarChanged(const TScrollBar* scrollBar);
};
