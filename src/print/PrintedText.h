#pragma once
// The text of a file as the print job sends it, with or without line numbers.
#include <cstdint>
#include <string>
#include <string_view>

/// The text of a file as it is printed, fed piece by piece: it ends before the first 1Ah byte;
/// numbered, every line starts with its number in five columns and ": ", and every LF becomes a blank.
class TPrintedText {
public:
    /// A plain copy, or a numbered one.
    explicit TPrintedText(bool numbered) : numbered_(numbered) {}
    /// Appends what piece (the next bytes of the file) gives to out; false once the text has ended.
    bool Add(std::string_view piece, std::string& out);

private:
    bool numbered_;
    bool ended_ = false;
    bool atLineStart_ = true;
    std::uint16_t lineNumber_ = 0;
};
