/*
 * Evaluates calculator keys strictly from left to right, without operator precedence: 2 + 3 * 4 =
 * gives 20. The shown number lives as text in digits_ and negative_; Value parses it and Show
 * writes it back. An operator first carries out the pending operation, then keeps the result as
 * operand and itself as pending. Mode First means that the next digit replaces the shown number,
 * and Error blocks every key until C.
 */
#include "platform/ui/accessories/TCalcEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

void TCalcEngine::Press(std::uint8_t key) {
    if (key == calcClear) {
        Clear();
        return;
    }
    if (mode_ == Mode::Error) return;
    if ((key >= '0' && key <= '9') || key == '.')
        Digit(key);
    else if (key == calcBackspace)
        Backspace();
    else if (key == calcSign)
        ChangeSign();
    else if (key == '%')
        Percent();
    else if (std::string_view("+-*/=").find(static_cast<char>(key)) != std::string_view::npos)
        Operator(key);
}

std::string TCalcEngine::Text() const {
    if (mode_ == Mode::Error) return std::string(calcErrorText);
    return negative_ ? "-" + digits_ : digits_;
}

void TCalcEngine::Clear() {
    *this = TCalcEngine();
}

// Makes the shown number editable: a result is replaced by 0, a running entry stays. It also ends
// the state in which an operator would replace the previous one.
void TCalcEngine::StartEntry() {
    if (mode_ == Mode::First) {
        digits_ = "0";
        negative_ = false;
        mode_ = Mode::Entering;
    }
    operatorLast_ = false;
}

void TCalcEngine::Digit(std::uint8_t key) {
    StartEntry();
    if (key == '.') {
        if (digits_.find('.') == std::string::npos) digits_ += '.';
        return;
    }
    // A lone 0 is replaced, so no leading zeros build up; "0." is kept and extended.
    if (digits_ == "0") {
        digits_ = static_cast<char>(key);
        return;
    }
    // The point does not count towards the limit: "1.5" has two digits.
    auto count = std::count_if(digits_.begin(), digits_.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (count < calcMaxDigits) digits_ += static_cast<char>(key);
}

void TCalcEngine::Backspace() {
    // A result is not edited digit by digit: the entry starts again from 0.
    if (mode_ == Mode::First) {
        StartEntry();
        return;
    }
    operatorLast_ = false;
    digits_.pop_back();
    if (digits_.empty()) digits_ = "0";
    // An entry deleted down to 0 loses its sign, so "-0" is not shown.
    if (digits_ == "0") negative_ = false;
}

void TCalcEngine::ChangeSign() {
    if (digits_ != "0") negative_ = !negative_;
    operatorLast_ = false;
}

void TCalcEngine::Percent() {
    // In 200 + 10 % =, the percentage becomes 200 * 10 / 100 = 20 and = then gives 220. The
    // pending operation stays pending, and a digit typed next replaces the 20.
    double value = Value();
    // After + or - the percentage is taken of the first operand, as on a pocket calculator.
    if (pending_ == '+' || pending_ == '-')
        Show(operand_ * value / 100);
    else
        Show(value / 100);
    if (mode_ != Mode::Error) mode_ = Mode::First;
    operatorLast_ = false;
}

void TCalcEngine::Operator(std::uint8_t op) {
    std::uint8_t next = op == '=' ? 0 : op;
    // No second operand was entered, so only the operation changes: 5 + * 3 = gives 15. With = it
    // is dropped and the 5 stays shown.
    if (operatorLast_) {
        pending_ = next;
        operatorLast_ = next != 0;
        return;
    }
    double value = Value();
    double result = value;
    switch (pending_) {
    case '+':
        result = operand_ + value;
        break;
    case '-':
        result = operand_ - value;
        break;
    case '*':
        result = operand_ * value;
        break;
    case '/':
        if (value == 0) {
            mode_ = Mode::Error;
            return;
        }
        result = operand_ / value;
        break;
    default:
        break;
    }
    Show(result);
    if (mode_ == Mode::Error) return;
    // The operand keeps full precision, while the display holds the rounded text.
    operand_ = result;
    pending_ = next;
    mode_ = Mode::First;
    operatorLast_ = next != 0;
}

double TCalcEngine::Value() const {
    // Locale-free conversions: a terminal's locale must not turn the point into a comma.
    double magnitude = 0;
    std::from_chars(digits_.data(), digits_.data() + digits_.size(), magnitude);
    return negative_ ? -magnitude : magnitude;
}

void TCalcEngine::Show(double value) {
    // An overflow is as invalid as a division by zero.
    if (!std::isfinite(value)) {
        mode_ = Mode::Error;
        return;
    }
    char text[32];
    // Rounding to 15 significant digits hides binary remainders: 0.1 + 0.2 shows 0.3. Very large
    // or small results come with an exponent, which Value can parse again.
    auto end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::general, calcMaxDigits)
            .ptr;
    digits_.assign(text, end);
    negative_ = value < 0 && digits_ != "0";
}
