/*
 * Converts a CP437 line to UTF-8, adds the line end and flushes it at once to the chosen stream.
 */
#include "app/TextScreen.h"

#include <cstdio>
#include <string>

#include "platform/text/Cp437.h"

void StandardTextScreen::WriteLine(TextStream stream, std::string_view cp437) {
    std::FILE* out = stream == TextStream::Output ? stdout : stderr;
    const std::string line = text::Cp437ToUtf8(cp437) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}
