#pragma once
// The status line: the bottom line with the keys of the current help context; it sees every
// key first, also while a modal view runs, and turns bound keys into their commands.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/core/TView.h"

/// One key of the status line; an empty text binds the key without showing it.
struct TStatusItem {
    std::string text;                      ///< CP437; the part between ~ ~ is highlighted
    std::uint16_t keyCode = term::kbNoKey; ///< the key that sends the command
    std::uint16_t command = 0;             ///< sent while it is enabled
};

/// The items shown while the help context lies in min .. max.
struct TStatusDef {
    std::uint16_t min = 0;          ///< lowest help context covered
    std::uint16_t max = 0xFFFF;     ///< highest help context covered
    std::vector<TStatusItem> items; ///< left to right
};

/// Status line: normal text, disabled text, highlighted part, then the same three for the item
/// under the pressed mouse (application entries 2 to 7).
inline constexpr std::string_view cpStatusLine{"\x02\x03\x04\x05\x06\x07", 6};

class TStatusLine : public TView {
public:
    /// A status line over bounds (one line) with the definitions, searched in order.
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> aDefs);

    std::vector<TStatusDef> defs; ///< the definitions, the first that covers a context wins

    /// The visible items from the left; disabled ones greyed, the pressed one highlighted.
    void Draw() override;
    /// cpStatusLine.
    TPalette& GetPalette() const override;
    /// A bound key of an enabled command becomes that command; a left click on an item sends
    /// its command when enabled; a change of the command set redraws.
    void HandleEvent(TEvent& event) override;
    /// Shows the items for the help context of the running modal view when it changed.
    void Update();

private:
    const std::vector<TStatusItem>* FindItems(std::uint16_t context) const;
    const TStatusItem* ItemAt(TPoint where) const;
    void Track(TEvent& event);

    const std::vector<TStatusItem>* items_ = nullptr;
    std::uint16_t shownCtx_ = hcNoContext;
    const TStatusItem* pressed_ = nullptr;
};
