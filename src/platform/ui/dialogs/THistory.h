#pragma once
// The small ↓ button beside an input line that opens a list of the line's earlier texts,
// with the window and the list it opens.
#include <string>
#include <string_view>

#include "platform/ui/core/TWindow.h"
#include "platform/ui/dialogs/TListViewer.h"

class TInputLine;

/// History button: arrow, sides.
inline constexpr std::string_view cpHistory{"\x16\x17", 2};
/// History window: frame passive, frame active, frame icons, scroll-bar page, scroll-bar
/// controls, list text, focused list item.
inline constexpr std::string_view cpHistoryWindow{"\x13\x13\x15\x18\x17\x13\x14", 7};
/// History list: active text, inactive text, focused item, selected item, divider.
inline constexpr std::string_view cpHistoryViewer{"\x06\x06\x07\x06\x06", 5};

/// The entries of one history list, most recent first.
class THistoryViewer : public TListViewer {
public:
    /// A list of history list aHistoryId; the item after the most recent one is focused.
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                   std::uint8_t aHistoryId);

    std::uint8_t historyId; ///< the history list shown
    bool utf8 = false;      ///< the entries are UTF-8 (of a UTF-8 input line), shown in CP437 with '?'

    /// cpHistoryViewer.
    TPalette& GetPalette() const override;
    /// Entry item of the history list, as it is shown.
    std::string GetText(int item, int maxLen) override;
    /// Enter or a double click ends the window with cmOK, Esc or cmCancel with cmCancel.
    void HandleEvent(TEvent& event) override;
    /// Length of the longest entry.
    int HistoryWidth() const;
};

/// The framed window that THistory runs modally over its dialog.
class THistoryWindow : public TWindow {
public:
    /// A window over bounds listing history list aHistoryId.
    THistoryWindow(const TRect& bounds, std::uint8_t aHistoryId);

    THistoryViewer* viewer; ///< the list

    /// cpHistoryWindow.
    TPalette& GetPalette() const override;
    /// The focused entry.
    virtual std::string GetSelection();
};

class THistory : public TView {
public:
    /// A button over bounds (three columns) for aLink (required), showing history list aHistoryId.
    THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId);

    TInputLine* link;       ///< the input line whose texts are recorded
    std::uint8_t historyId; ///< the history list

    /// "▐↓▌".
    void Draw() override;
    /// cpHistory.
    TPalette& GetPalette() const override;
    /// A click, or Down in the focused link, opens the list (recording the link's text first);
    /// the chosen entry replaces the link's text. Records the link's text on cmRecordHistory.
    void HandleEvent(TEvent& event) override;
    /// The window to run; derived buttons may supply their own.
    virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
    /// Adds text to the history list.
    virtual void RecordHistory(std::string_view text);

private:
    void Open();
};
