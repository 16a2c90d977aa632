#pragma once
// Fixed text in a dialog: CR (0x0D) ends a line, long lines wrap at blanks, and a line that
// starts with 0x03 is centred.
#include <string>
#include <string_view>

#include "platform/ui/core/TView.h"

/// Static text: its text colour.
inline constexpr std::string_view cpStaticText{"\x06", 1};

/// The character that ends a line of a static text.
constexpr std::uint8_t stLineBreak = 0x0D;
/// The character that centres the line it starts (up to its next line break).
constexpr std::uint8_t stCenter = 0x03;

class TStaticText : public TView {
public:
    /// Static text over bounds; aText is CP437.
    TStaticText(const TRect& bounds, std::string_view aText);

    std::string text; ///< CP437, with CR line breaks and 0x03 centring marks

    /// The text broken into the view's lines; what does not fit is not shown.
    void Draw() override;
    /// cpStaticText.
    TPalette& GetPalette() const override;
};
