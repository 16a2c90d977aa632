#pragma once
// The charset the host's locale names, for what the program writes and reads on the host.
#include <string_view>

namespace text {

/// What a locale says of its charset: none ("C", "POSIX", unset), UTF-8, Latin-1, Latin-9, another.
enum class LocaleCharset { None, Utf8, Latin1, Latin9, Other };

/// The charset a locale name names: "de_DE.UTF-8", "de_DE.ISO-8859-1", "de_DE.iso885915@euro",
/// "de_DE@euro" (Latin-9).
LocaleCharset CharsetOfLocale(std::string_view locale);

/// The charset of the locale for characters: LC_ALL, else LC_CTYPE, else LANG, the first one set.
LocaleCharset CharsetOfEnvironment();

} // namespace text
