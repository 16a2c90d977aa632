/*
 * Builds the bytes that put a text on the desktop's clipboard: HostClipboardSequence picks a
 * parameterised sequence, empty when none applies, and HostClipboardBytes fills it with the text
 * in base64.
 */
#include "platform/term/HostClipboard.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace term {
namespace {

constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // A last group of n bytes gives n + 1 digits and is padded with '='. The single byte 'A'
        // (0x41) becomes the group 0x410000 and so "QQ==".
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? Base64Digits[group >> (18 - 6 * k) & 0x3F] : '=';
    }
    return out;
}

bool StartsWith(const char* s, const char* prefix) {
    return s != nullptr && std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

} // namespace

std::string HostClipboardSequence(const TerminalCapabilities& caps, const char* termName) {
    const char* setting = std::getenv("VLM_OSC52");
    if (setting != nullptr && (std::strcmp(setting, "N") == 0 || std::strcmp(setting, "n") == 0)) return {};
    if (!caps.setSelection.empty()) return caps.setSelection;
    const char* tmux = std::getenv("TMUX");
    if (StartsWith(termName, "xterm") || StartsWith(termName, "tmux") || (tmux != nullptr && *tmux != '\0'))
        return "\x1b]52;%p1%s;%p2%s\a";
    return {};
}

std::string HostClipboardBytes(const std::string& sequence, std::string_view utf8) {
    const std::string data = Base64(utf8);
    // tiparm returns a pointer into a buffer of its own that later calls reuse, so the result is
    // copied into a string at once.
    const char* bytes = tiparm(sequence.c_str(), "c", data.c_str());
    return bytes ? bytes : "";
}

} // namespace term
