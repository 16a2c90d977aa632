#pragma once
// The caption of a control: its hot letter or a click focuses the control, and it is
// highlighted while the control has the focus.
#include <string_view>

#include "platform/ui/dialogs/TStaticText.h"

/// Label: normal text, highlighted text, normal shortcut, highlighted shortcut.
inline constexpr std::string_view cpLabel{"\x07\x08\x09\x09", 4};

class TLabel : public TStaticText {
public:
    /// A label over bounds (one row) with a CP437 ~hot~ text for aLink (may be none).
    TLabel(const TRect& bounds, std::string_view aText, TView* aLink);

    TView* link; ///< the control this label names, a sibling in the same group
    bool light;  ///< the control has the focus

    /// The text from column 1, its hot letter in the shortcut colour.
    void Draw() override;
    /// cpLabel.
    TPalette& GetPalette() const override;
    /// Click or hot letter: focuses the control; follows its focus changes.
    void HandleEvent(TEvent& event) override;

private:
    void FocusLink(TEvent& event);
};
