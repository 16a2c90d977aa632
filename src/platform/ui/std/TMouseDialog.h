#pragma once
// The mouse-options dialog: a slider for the double-click interval that acts at once, a field
// to try double clicks on, and a check box for swapped buttons. Its data record is one 16-bit
// word whose bit 0 is the swapped-buttons flag.
#include <cstdint>
#include <string_view>

#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TStaticText.h"

/// Click tester: normal text, text after an odd number of double clicks.
inline constexpr std::string_view cpClickTester{"\x07\x08", 2};

/// A text that changes its colour on every double click on it.
class TClickTester : public TStaticText {
public:
    /// A tester over bounds showing aText (CP437).
    TClickTester(const TRect& bounds, std::string_view aText);

    bool clicked = false; ///< shown in the second colour

    /// The text in the colour of its state.
    void Draw() override;
    /// cpClickTester.
    TPalette& GetPalette() const override;
    /// A left double click toggles the colour.
    void HandleEvent(TEvent& event) override;
};

/// The slider: a selectable horizontal scroll bar.
class TMouseControl : public TScrollBar {
public:
    /// A slider over bounds (one row).
    explicit TMouseControl(const TRect& bounds);
};

class TMouseDialog : public TDialog {
public:
    /// "Mausoptionen", centred; the slider starts at the current DoubleDelay (1 to 20).
    TMouseDialog();

    TMouseControl* mouseControl; ///< the double-click slider

    /// A change of the slider is the new DoubleDelay at once.
    void HandleEvent(TEvent& event) override;
    /// Cancelling puts DoubleDelay back to what it was when the dialog opened.
    bool Valid(std::uint16_t command) override;

private:
    std::uint16_t oldDelay_;
};
