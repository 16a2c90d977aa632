/*
 * Copies a file's bytes towards the printer, numbering lines on request; its state outlives each
 * call, so a line may span two pieces.
 */
#include "print/PrintedText.h"

namespace {

constexpr std::uint8_t EndOfText = 0x1A;

} // namespace

bool TPrintedText::Add(std::string_view piece, std::string& out) {
    for (const char c : piece) {
        if (ended_) break;
        if (static_cast<std::uint8_t>(c) == EndOfText) {
            ended_ = true;
            break;
        }
        if (!numbered_) {
            out += c;
            continue;
        }
        if (atLineStart_) {
            ++lineNumber_; // 16 bits: after 65535 comes 0
            const std::string digits = std::to_string(lineNumber_);
            out += std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits + ": ";
            atLineStart_ = false;
        }
        out += c == '\n' ? ' ' : c;
        if (c == '\r') atLineStart_ = true;
    }
    return !ended_;
}
