/*
 * Converts pasted UTF-8 one character at a time and cuts out first lines.
 */
#include "platform/ui/core/PasteText.h"

#include <algorithm>

#include "platform/text/Cp437.h"

PasteText Cp437Paste(std::string_view utf8, std::size_t limit) {
    PasteText paste;
    // Each character takes at least one input byte and gives exactly one output byte, so this is
    // enough room.
    paste.text.reserve(std::min(utf8.size(), limit));
    while (!utf8.empty() && paste.text.size() < limit) {
        const text::Utf8Char ch = text::DecodeUtf8(utf8);
        const auto byte = ch.code ? text::UnicodeToCp437(*ch.code) : std::nullopt;
        if (byte) {
            paste.text += static_cast<char>(*byte);
        } else {
            paste.text += '?';
            ++paste.replaced;
        }
        utf8.remove_prefix(ch.length);
    }
    return paste;
}

std::string_view FirstPastedLine(std::string_view utf8) {
    // Without a line end the search gives npos, and substr returns everything.
    return utf8.substr(0, utf8.find_first_of("\r\n"));
}
