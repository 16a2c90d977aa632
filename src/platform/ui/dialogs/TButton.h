#pragma once
// A push button with a ~hot~ letter and a half-block shadow that sends its command when pressed.
#include <string>
#include <string_view>

#include "platform/ui/core/TView.h"

// Button flags (TButton::flags).
constexpr std::uint8_t bfNormal = 0x00;
constexpr std::uint8_t bfDefault = 0x01;   ///< pressed by Enter unless another button is focused
constexpr std::uint8_t bfLeftJust = 0x02;  ///< title at the left instead of centred
constexpr std::uint8_t bfBroadcast = 0x04; ///< sends its command as a broadcast to its owner

/// Button: normal text, default text, selected text, disabled text, normal shortcut,
/// default shortcut, selected shortcut, shadow.
inline constexpr std::string_view cpButton{"\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8};

class TButton : public TView {
public:
    /// A button over bounds (normally two rows: face and shadow) with a CP437 title.
    TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand, std::uint8_t aFlags);

    std::string title;     ///< CP437, with the hot letter between '~'
    std::uint16_t command; ///< sent when pressed
    std::uint8_t flags;    ///< bf* flags
    bool amDefault;        ///< Enter (cmDefault) presses this button now

    /// The face in its state colour with the title, the shadow to the right and below.
    void Draw() override;
    /// The face pressed in (down) or raised.
    void DrawState(bool down);
    /// cpButton.
    TPalette& GetPalette() const override;
    /// Mouse (press, release inside), hot letter, Space when focused, cmDefault when default;
    /// follows cmGrabDefault/cmReleaseDefault and the enabled state of its command.
    void HandleEvent(TEvent& event) override;
    /// Takes over (enable) or gives back the default role; the bfDefault button does nothing.
    void MakeDefault(bool enable);
    /// Redraws on selection and activation; a focused button becomes the default.
    void SetState(std::uint16_t aState, bool enable) override;
    /// Sends the command (as a broadcast to the owner with bfBroadcast).
    virtual void Press();
};
