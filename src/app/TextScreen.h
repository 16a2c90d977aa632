#pragma once
// The channel for texts written before the application owns the screen (usage text, parameter error).
#include <cstdio>
#include <string_view>

/// Takes whole lines of CP437 text.
class TextScreen {
public:
    virtual ~TextScreen() = default;
    /// Writes one line (CP437 bytes, without the line end).
    virtual void WriteLine(std::string_view cp437) = 0;
};

/// Writes to the terminal itself (/dev/tty) in UTF-8, so the texts cannot be redirected; to standard
/// output when the process has no terminal.
class TtyTextScreen final : public TextScreen {
public:
    /// Opens /dev/tty, or falls back to standard output.
    TtyTextScreen();
    /// Closes /dev/tty when it was opened.
    ~TtyTextScreen() override;
    TtyTextScreen(const TtyTextScreen&) = delete;
    TtyTextScreen& operator=(const TtyTextScreen&) = delete;

    /// Converts the line to UTF-8 and writes it with a line end.
    void WriteLine(std::string_view cp437) override;

private:
    std::FILE* tty_ = nullptr;
};
