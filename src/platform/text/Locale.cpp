/*
 * Finds the charset by comparing the part of a locale name between its dot and its @, in lower
 * case, with a few known spellings.
 */
#include "platform/text/Locale.h"

#include <cstdlib>
#include <string>

namespace text {

LocaleCharset CharsetOfLocale(std::string_view locale) {
    std::string lower(locale);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
    const std::size_t dot = lower.find('.');
    if (dot == std::string::npos)
        return lower.find("@euro") != std::string::npos ? LocaleCharset::Latin9 : LocaleCharset::None;
    // Without an @ the count is huge, and substr stops at the end of the name.
    const std::string set = lower.substr(dot + 1, lower.find('@', dot) - dot - 1);
    if (set == "utf8" || set == "utf-8") return LocaleCharset::Utf8;
    if (set == "iso885915" || set == "iso-8859-15" || set == "latin9") return LocaleCharset::Latin9;
    if (set == "iso88591" || set == "iso-8859-1" || set == "latin1") return LocaleCharset::Latin1;
    return LocaleCharset::Other;
}

LocaleCharset CharsetOfEnvironment() {
    // An empty variable counts as unset, but LC_ALL=C ends the search with None whatever LANG
    // names.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return CharsetOfLocale(value);
    return LocaleCharset::None;
}

} // namespace text
