#include "platform/dos/DosName.h"

#include <array>

#include "platform/text/GermanText.h"

namespace dos {

namespace {

bool SameChar(char a, char b) {
    return text::UpperCaseGerman(static_cast<std::uint8_t>(a)) ==
           text::UpperCaseGerman(static_cast<std::uint8_t>(b));
}

// Glob match with '?' and '*', iterative with one back-tracking point: linear for typical names.
bool Glob(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || SameChar(pattern[p], name[n]))) {
            ++p, ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameChar(a[i], b[i])) return false;
    return true;
}

bool HasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
    const bool noDot = name.find('.') == std::string_view::npos;
    if (pattern.size() >= 2 && pattern.ends_with(".*") && noDot &&
        Glob(pattern.substr(0, pattern.size() - 2), name))
        return true;
    if (pattern.size() >= 2 && pattern.back() == '.' && pattern != "..")
        return noDot && Glob(pattern.substr(0, pattern.size() - 1), name);
    return Glob(pattern, name);
}

std::string_view DeviceName(std::string_view path) {
    if (path.size() > 2 && path.back() == ':') path.remove_suffix(1); // "LPT1:" names the device too
    const std::size_t slash = path.find_last_of("\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    static constexpr std::array<std::string_view, 11> kDevices = {
        "NUL", "CON", "PRN", "AUX", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
    for (std::string_view device : kDevices)
        if (SameName(name, device)) return device;
    return {};
}

bool IsDeviceName(std::string_view path) {
    return !DeviceName(path).empty();
}

} // namespace dos
