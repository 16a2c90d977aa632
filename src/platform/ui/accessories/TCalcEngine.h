#pragma once
// The arithmetic of the calculator: an entry being typed, a pending operation and its operand.
#include <cstdint>
#include <string>
#include <string_view>

// Keys of the calculator, as the glyphs on its buttons; digits and . + - * / = % are themselves.
constexpr std::uint8_t calcClear = 'C';      ///< clears everything, also an error
constexpr std::uint8_t calcBackspace = 0x1B; ///< ← deletes the last digit of the entry
constexpr std::uint8_t calcSign = 0xF1;      ///< ± changes the sign of the shown number

/// Most digits an entry takes; results show up to as many significant digits.
constexpr int calcMaxDigits = 15;

/// The text a calculator shows after an invalid operation.
inline constexpr std::string_view calcErrorText = "Fehler";

class TCalcEngine {
public:
    /// Acts on one key; keys it does not know, and every key but C after an error, are ignored.
    void Press(std::uint8_t key);
    /// What the display shows: the number with its sign, or "Fehler".
    std::string Text() const;
    /// True after an invalid operation, until C.
    bool Failed() const { return mode_ == Mode::Error; }

private:
    enum class Mode { First, Entering, Error };

    void Clear();
    void StartEntry();
    void Digit(std::uint8_t key);
    void Backspace();
    void ChangeSign();
    void Percent();
    void Operator(std::uint8_t op);
    double Value() const;
    void Show(double value);

    Mode mode_ = Mode::First;
    std::string digits_ = "0"; // the shown number without its sign
    bool negative_ = false;
    double operand_ = 0;
    std::uint8_t pending_ = 0;  // + - * / waiting for its second operand, or 0
    bool operatorLast_ = false; // the last key was an operator: another one replaces it
};
