#pragma once
// The channel for texts written before the application owns the screen (usage text, version,
// parameter error).
#include <string_view>

/// Where a text belongs: the texts asked for on standard output, the errors on standard error.
enum class TextStream { Output, Error };

/// Takes whole lines of CP437 text.
class TextScreen {
public:
    virtual ~TextScreen() = default;
    /// Writes one line (CP437 bytes, without the line end) to stream.
    virtual void WriteLine(TextStream stream, std::string_view cp437) = 0;
};

/// Writes to standard output or standard error in UTF-8: each reaches the terminal when that is
/// where it points, so `velumar /? | less` pages the usage text and an error still shows.
class StandardTextScreen final : public TextScreen {
public:
    /// Converts the line to UTF-8 and writes it with a line end.
    void WriteLine(TextStream stream, std::string_view cp437) override;
};
