/*
 * Wires a keypad and the keyboard to one calculation engine. The dialog creates a button per
 * keypad entry, and each button broadcasts itself when pressed. The display receives these
 * broadcasts as well as typed keys, translates both into the engine's key bytes and passes them
 * through CalcKey, which redraws after each key. The engine belongs to the display, so the dialog
 * itself keeps no calculation state.
 */
#include "platform/ui/accessories/TCalculator.h"

#include <algorithm>

#include "platform/ui/dialogs/TButton.h"

namespace {

// The keypad, row by row; each button's title is the key it sends.
// clang-format off
constexpr std::string_view keypad[5][4] = {
    {"C", "\x1B", "%", "\xF1"},
    {"7", "8", "9", "/"},
    {"4", "5", "6", "*"},
    {"1", "2", "3", "-"},
    {"0", ".", "=", "+"},
};
// clang-format on

// Keys typed on the keyboard that are calculator keys as they are.
constexpr std::string_view typedKeys = "0123456789.+-*/=%\xF1";

} // namespace

TCalcDisplay::TCalcDisplay(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable;
    eventMask |= evBroadcast;
}

void TCalcDisplay::Draw() {
    auto color = MapColor(1);
    std::string text = engine_.Text();
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    // Right-aligned with one blank: in 23 columns "12.50" starts at 23 - 1 - 5 = 17 and ends in
    // column 21. Text too long for the line starts at column 0.
    b.MoveStr(std::max(0, size.x - 1 - static_cast<int>(text.size())), text, color);
    WriteLine(0, 0, size.x, 1, b);
}

TPalette& TCalcDisplay::GetPalette() const {
    static TPalette palette(cpCalcDisplay);
    return palette;
}

void TCalcDisplay::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evKeyDown) {
        std::uint8_t key = 0;
        std::uint8_t ch = event.keyDown.CharCode();
        // Alt and Ctrl combinations are not taken as characters; Esc, Backspace and Enter are
        // matched by key code before this matters.
        bool plain = (event.keyDown.controlKeyState & (kbAltShift | kbCtrlShift)) == 0;
        if (event.keyDown.keyCode == kbEsc)
            key = calcClear;
        else if (event.keyDown.keyCode == kbBack)
            key = calcBackspace;
        else if (event.keyDown.keyCode == kbEnter)
            key = '=';
        else if (plain && ch != 0 && typedKeys.find(static_cast<char>(ch)) != std::string_view::npos)
            key = ch;
        else if (plain && ch == ',')
            key = '.';
        else if (plain && (ch == 'c' || ch == 'C'))
            key = calcClear;
        // Only keys the calculator uses are cleared; others stay available to the dialog. Esc
        // counts as C here and is therefore used up.
        if (key != 0) {
            CalcKey(key);
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmCalcButton) {
        // The pointer is taken as a TView first, because a void pointer cannot be cast
        // dynamically; the dynamic cast then rejects a sender that is not a button.
        auto* button = dynamic_cast<TButton*>(static_cast<TView*>(event.message.infoPtr));
        if (button && !button->title.empty()) {
            // The first byte of the title is the key, so changing a title in the keypad also
            // changes what the button does.
            CalcKey(static_cast<std::uint8_t>(button->title[0]));
            ClearEvent(event);
        }
    }
}

void TCalcDisplay::CalcKey(std::uint8_t key) {
    engine_.Press(key);
    DrawView();
}

TCalculator::TCalculator(TPoint at) : TDialog(TRect(at.x, at.y, at.x + 28, at.y + 15), "Taschenrechner") {
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Columns start at 2, 8, 14 and 20, rows at 4, 6, 8, 10 and 12; the last button ends
            // at 26, 14, inside the frame of the 28 x 15 dialog.
            int x = 2 + 6 * col;
            int y = 4 + 2 * row;
            auto* button =
                new TButton(TRect(x, y, x + 6, y + 2), keypad[row][col], cmCalcButton, bfBroadcast);
            // The display keeps the focus, so the keyboard always works the calculator.
            button->options &= static_cast<std::uint16_t>(~ofSelectable);
            Insert(button);
        }
    }
    display = new TCalcDisplay(TRect(3, 2, 26, 3));
    Insert(display);
}
