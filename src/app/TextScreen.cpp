#include "app/TextScreen.h"

#include <string>

#include "platform/text/Cp437.h"

TtyTextScreen::TtyTextScreen() : tty_(std::fopen("/dev/tty", "w")) {}

TtyTextScreen::~TtyTextScreen() {
    if (tty_) std::fclose(tty_);
}

void TtyTextScreen::WriteLine(std::string_view cp437) {
    std::FILE* out = tty_ ? tty_ : stdout;
    const std::string line = text::Cp437ToUtf8(cp437) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}
