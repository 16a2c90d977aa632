/*
 * Overwrites string buffers with explicit_bzero, which the compiler may not drop even though
 * nothing reads the bytes afterwards.
 */
#include "platform/text/Wipe.h"

#include <algorithm>
#include <cstring>

namespace text {

void WipeText(std::string& text) {
    // Growing to the capacity never reallocates, and makes the spare bytes part of the string, so
    // they may be written.
    text.resize(text.capacity());
    explicit_bzero(text.data(), text.size());
    text.clear();
}

void WipeSpareRoom(std::string& text, std::size_t filled) {
    const std::size_t kept = text.size();
    if (filled <= kept) return;
    text.resize(filled);
    explicit_bzero(text.data() + kept, filled - kept);
    text.resize(kept);
}

void AppendWiping(std::string& text, std::string_view more) {
    if (text.size() + more.size() > text.capacity()) {
        std::string larger;
        larger.reserve(std::max(2 * text.capacity(), text.size() + more.size()));
        larger.append(text);
        WipeText(text);
        text.swap(larger);
    }
    text.append(more);
}

} // namespace text
