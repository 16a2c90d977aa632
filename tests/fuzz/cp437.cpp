// UTF-8 to CP437 and back: no crash, nothing drawn as a control character, stable round trips.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/Cp437.h"

using namespace text;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The input read as UTF-8: every character decoded comes out the same when encoded again.
    for (std::string_view rest = bytes; !rest.empty();) {
        Utf8Char ch = DecodeUtf8(rest);
        Check(ch.length >= 1 && ch.length <= rest.size());
        if (ch.code) {
            std::string again;
            AppendUtf8(again, *ch.code);
            Check(again == rest.substr(0, ch.length));
        } else {
            Check(ch.length == 1);
        }
        rest.remove_prefix(ch.length);
    }

    // The input read as CP437: valid UTF-8 of printable glyphs only, and it comes back whole.
    std::string glyphs = Cp437ToUtf8(bytes);
    for (std::string_view rest = glyphs; !rest.empty();) {
        Utf8Char ch = DecodeUtf8(rest);
        Check(ch.code.has_value());
        Check(*ch.code >= 0x20 && !(*ch.code >= 0x7F && *ch.code <= 0x9F));
        rest.remove_prefix(ch.length);
    }
    std::string back = Utf8ToCp437(glyphs);
    std::string expected(bytes);
    for (char& c : expected)
        if (c == '\0') c = ' '; // byte 0 shows as a blank
    Check(back == expected);

    // Whatever UTF-8 turns into survives a trip through its glyphs.
    std::string cp437 = Utf8ToCp437(bytes);
    Check(cp437.size() <= size);
    std::string twice = Utf8ToCp437(Cp437ToUtf8(cp437));
    for (char& c : cp437)
        if (c == '\0') c = ' ';
    Check(twice == cp437);

    // As host text: at most one byte per input byte, and what comes out survives the way back.
    std::string name = HostToCp437(bytes);
    Check(name.size() <= size);
    Check(HostToCp437(Cp437ToHost(name)) == name);
    Check(HostToCp437(Cp437ToHost(bytes)) == bytes);
    return 0;
}
