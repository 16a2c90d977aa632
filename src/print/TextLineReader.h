#pragma once
// Reading a DOS text file line by line and number by number, as the configuration and printer-driver
// files are read, from a file or from bytes in memory: CR LF, a CR alone or an LF alone ends a line
// (files written on Linux have LF ends), Ctrl-Z ends the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/DosFile.h"

class TextLineReader {
public:
    /// A reader with nothing to read until Open.
    TextLineReader() = default;
    /// Reads bytes in memory as if they were a file's contents; they must outlive the reader.
    explicit TextLineReader(std::string_view bytes) : chunk_(bytes) {}
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    /// Opens dosPath for reading; false when it cannot be opened or is not a regular file.
    bool Open(std::string_view dosPath);
    /// The line up to its line end or the end of the file, at most maxLength bytes of it kept; the rest of
    /// the line and its line end are skipped. Empty at the end of the file.
    std::string ReadLine(std::size_t maxLength);
    /// Skips bytes of code 0 to 32 across lines, takes the next run of bytes above 32 and converts
    /// its first 32 as a signed decimal or $hex number of 31 bits; the low 16 bits of it, 0 at the
    /// end of the file or when the run does not convert. The rest of the line is skipped.
    std::uint16_t ReadNumber();

    /// True when reading the file failed before its end.
    bool Failed() const { return failed_; }

private:
    // The next byte, or -1 at the physical end, at a Ctrl-Z or after a read error.
    int Peek();
    void Skip();
    bool AtLineEnd();
    void SkipRestOfLine();

    dos::DosFile file_;
    char buffer_[512] = {};
    // The bytes at hand: the last part of the file read into buffer_, or the bytes in memory.
    std::string_view chunk_;
    std::size_t pos_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

/// The value of text as a number: an optional sign, then decimal digits or '$' and hex digits,
/// fitting in 31 bits and the sign; none otherwise.
bool ConvertNumber(std::string_view text, std::int32_t& value);
