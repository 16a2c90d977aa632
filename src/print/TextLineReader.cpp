/*
 * Reads text lines and numbers through a one-byte lookahead. Peek refills the chunk when it is
 * used up and reports the end, and the other methods consume bytes by way of Skip. Once the end is
 * reached, by Ctrl-Z, read error or lack of data, it stays reached until Open resets the state.
 */
#include "print/TextLineReader.h"

#include "platform/dos/DosError.h"

#include <cstdint>

namespace {

constexpr int CtrlZ = 0x1A;
constexpr int CarriageReturn = 0x0D;
constexpr int LineFeed = 0x0A;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

bool TextLineReader::Open(std::string_view dosPath) {
    chunk_ = {};
    pos_ = 0;
    ended_ = false;
    failed_ = false;
    // A device or a pipe may never end: only a regular file is read.
    if (file_.Open(dosPath, dos::OpenMode::Read) != dos::deOk) return false;
    if (file_.IsRegularFile()) return true;
    file_.Close();
    return false;
}

int TextLineReader::Peek() {
    if (ended_) return -1;
    if (pos_ == chunk_.size()) {
        // With bytes in memory no file is open, so got stays 0 and the end of the chunk is the end
        // of the input.
        std::size_t got = 0;
        // A read error ends the file here; Failed tells the caller.
        if (file_.IsOpen() && file_.Read(buffer_, sizeof buffer_, got) != dos::deOk) failed_ = true;
        if (failed_ || got == 0) {
            ended_ = true;
            return -1;
        }
        chunk_ = std::string_view(buffer_, got);
        pos_ = 0;
    }
    const int byte = static_cast<std::uint8_t>(chunk_[pos_]);
    if (byte == CtrlZ) {
        ended_ = true;
        return -1;
    }
    return byte;
}

void TextLineReader::Skip() {
    if (Peek() >= 0) ++pos_;
}

// False at the end of the input, where Peek gives -1; loops therefore test for the end separately.
bool TextLineReader::AtLineEnd() {
    return Peek() == CarriageReturn || Peek() == LineFeed;
}

void TextLineReader::SkipRestOfLine() {
    while (Peek() >= 0 && !AtLineEnd())
        Skip();
    // CR LF counts as one line end, whereas LF CR counts as two and yields an empty line between
    // them.
    if (Peek() == CarriageReturn) {
        Skip();
        if (Peek() == LineFeed) Skip();
    } else if (Peek() == LineFeed) {
        Skip();
    }
}

std::string TextLineReader::ReadLine(std::size_t maxLength) {
    std::string line;
    // Stopping at maxLength leaves the excess unread for SkipRestOfLine, so the next call starts
    // on a new line.
    for (int c = Peek(); c >= 0 && !AtLineEnd() && line.size() < maxLength; c = Peek()) {
        line += static_cast<char>(c);
        Skip();
    }
    SkipRestOfLine();
    return line;
}

std::uint16_t TextLineReader::ReadNumber() {
    while (Peek() >= 0 && Peek() <= ' ')
        Skip();
    if (Peek() < 0) return 0;
    std::string run;
    // The -1 at the end of the input also fails this test. Bytes beyond the 32nd are consumed but
    // dropped.
    for (int c = Peek(); c > ' '; c = Peek()) {
        if (run.size() < 32) run += static_cast<char>(c);
        Skip();
    }
    SkipRestOfLine();
    std::int32_t value = 0;
    if (!ConvertNumber(run, value)) return 0;
    // Keeps the low 16 bits: "-1" gives 65535 and "$12345" gives 0x2345.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value));
}

bool ConvertNumber(std::string_view text, std::int32_t& value) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    // The negative side reaches one further, so -2147483648 converts but 2147483648 does not.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0 || digit >= base) return false;
        magnitude = magnitude * base + digit;
        // Checking after every digit keeps the 64-bit magnitude from overflowing, however long the
        // text is.
        if (magnitude > limit) return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}
