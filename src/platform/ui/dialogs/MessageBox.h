#pragma once
// Ready-made modal boxes: a message with a choice of buttons, and a box that asks for one line
// of text. All texts are CP437; every box runs on the desktop and answers with its closing
// command (cmCancel when no application is running).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/core/Geometry.h"

// Kind of message box (the title).
constexpr std::uint16_t mfWarning = 0x0000;      ///< "Warnung"
constexpr std::uint16_t mfError = 0x0001;        ///< "Fehler"
constexpr std::uint16_t mfInformation = 0x0002;  ///< "Information"
constexpr std::uint16_t mfConfirmation = 0x0003; ///< "Bestätigung"

// Buttons of a message box, from left to right.
constexpr std::uint16_t mfYesButton = 0x0100;    ///< "~J~a", cmYes
constexpr std::uint16_t mfNoButton = 0x0200;     ///< "~N~ein", cmNo
constexpr std::uint16_t mfOKButton = 0x0400;     ///< "O~K~", cmOK
constexpr std::uint16_t mfCancelButton = 0x0800; ///< "Abbruch", cmCancel
constexpr std::uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr std::uint16_t mfOKCancel = mfOKButton | mfCancelButton;
/// The "~N~ein" button is selected at first, so Enter says no: for a yes that destroys something.
constexpr std::uint16_t mfNoByDefault = 0x1000;

/// The columns of one of the 4 text lines of a message box: the measure for shortening a path
/// that goes into one (dos::ShortPath).
constexpr std::size_t messageBoxLineWidth = 35;

/// While one lives, the message boxes that open carry its help context: F1 on them shows the topic
/// that says what to do. The one made before it is in force again when it ends.
class TMessageHelp {
public:
    explicit TMessageHelp(std::uint16_t helpCtx);
    ~TMessageHelp();
    TMessageHelp(const TMessageHelp&) = delete;
    TMessageHelp& operator=(const TMessageHelp&) = delete;

private:
    std::uint16_t saved_;
};

/// A box 40 columns by 9 rows centred on the desktop with text, the title of its kind and
/// the chosen buttons; returns the command of the button pressed, cmCancel on Esc.
std::uint16_t MessageBox(std::string_view text, std::uint16_t options);
/// The same with the text made by printf from format and the arguments.
std::uint16_t MessageBox(std::uint16_t options, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
/// A message box over r (desktop coordinates), moved as far as needed to fit on the desktop, or
/// with its title and left edge in view when it is larger.
std::uint16_t MessageBoxRect(const TRect& r, std::string_view text, std::uint16_t options);
/// The same with the text made by printf from format and the arguments.
std::uint16_t MessageBoxRect(const TRect& r, std::uint16_t options, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

/// A box 60 columns by 8 rows centred on the desktop with a title, a labelled input line of
/// at most limit characters starting with text, and "O~K~" (default) and "Abbruch"; text
/// takes the line's contents unless the box is cancelled.
std::uint16_t InputBox(std::string_view title, std::string_view label, std::string& text, int limit);
/// An input box over r (desktop coordinates, moved like MessageBoxRect's); masked shows '*' for
/// each character.
std::uint16_t InputBoxRect(const TRect& r, std::string_view title, std::string_view label, std::string& text,
                           int limit, bool masked = false);
/// An input box that shows '*' for each character typed, for passwords. Every buffer the password
/// passed through is wiped; text gets room for limit characters before it takes the password.
std::uint16_t PasswordBox(std::string_view title, std::string_view label, std::string& text, int limit);
