#pragma once
// The calculator: a non-modal dialog with a display and a keypad of buttons, worked by keys
// and by mouse.
#include <string_view>

#include "platform/ui/accessories/TCalcEngine.h"
#include "platform/ui/dialogs/TDialog.h"

/// Broadcast of a calculator button to its dialog (infoPtr: the button).
constexpr std::uint16_t cmCalcButton = 700;

/// Display: its colour, the dialog's input-line entry.
inline constexpr std::string_view cpCalcDisplay{"\x13", 1};

/// The calculator's line of digits; it takes the keys and the button broadcasts.
class TCalcDisplay : public TView {
public:
    /// A display over bounds showing 0.
    explicit TCalcDisplay(const TRect& bounds);

    /// The number right-aligned with a blank at the right end, or "Fehler".
    void Draw() override;
    /// cpCalcDisplay.
    TPalette& GetPalette() const override;
    /// Digits, . and , + - * / % = Enter, Backspace, Esc and C, ±; cmCalcButton broadcasts.
    void HandleEvent(TEvent& event) override;
    /// Acts on one calculator key (a button glyph) and redraws.
    void CalcKey(std::uint8_t key);
    /// What the display shows.
    std::string Text() const { return engine_.Text(); }

private:
    TCalcEngine engine_;
};

class TCalculator : public TDialog {
public:
    /// A calculator of 28 x 15 cells with its top left corner at the point at, titled "Taschenrechner".
    explicit TCalculator(TPoint at = {3, 2});

    TCalcDisplay* display; ///< the display (a subview)
};
