#include "editor/TextForm.h"

#include <cstdint>
#include <cstring>

#include "platform/dos/Environment.h"
#include "platform/text/Cp437.h"

TextForm BlankTextForm;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// What the bytes show of their form, found in one pass.
struct Signs {
    bool nul = false;
    bool high = false; ///< a byte from 80h up
    bool crLf = false;
    bool loneLf = false;     ///< an LF without a CR before it
    std::size_t lfLines = 0; ///< lines that end with LF alone
    std::size_t crLfLines = 0;
};

// The line ends alone, for a file too big for anything but a Linux text.
Signs LineEndsOf(std::string_view bytes) {
    Signs signs;
    for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos; lf = bytes.find('\n', lf + 1)) {
        if (lf > 0 && bytes[lf - 1] == '\r') {
            signs.crLf = true;
            ++signs.crLfLines;
        } else {
            signs.loneLf = true;
            ++signs.lfLines;
        }
    }
    return signs;
}

// Where the first byte from 80h up lies at or after from (the size when none does): ASCII is
// passed eight bytes at a time.
std::size_t NextHigh(std::string_view bytes, std::size_t from) {
    for (std::uint64_t word = 0; from + sizeof word <= bytes.size(); from += sizeof word) {
        std::memcpy(&word, bytes.data() + from, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) break;
    }
    while (from < bytes.size() && static_cast<std::uint8_t>(bytes[from]) < 0x80)
        ++from;
    return from;
}

Signs SignsOf(std::string_view bytes) {
    Signs signs = LineEndsOf(bytes);
    signs.nul = bytes.find('\0') != std::string_view::npos;
    signs.high = NextHigh(bytes, 0) < bytes.size();
    return signs;
}

// Valid UTF-8 throughout, with at least one character of several bytes.
bool Utf8WithMultiByte(std::string_view bytes) {
    bool multiByte = false;
    for (std::size_t at = NextHigh(bytes, 0); at < bytes.size(); at = NextHigh(bytes, at)) {
        multiByte = true;
        // Two bytes from C2h up, as umlauts are, need no decoding to be valid.
        const auto lead = static_cast<std::uint8_t>(bytes[at]);
        if (lead >= 0xC2 && lead <= 0xDF && at + 1 < bytes.size() &&
            (static_cast<std::uint8_t>(bytes[at + 1]) & 0xC0) == 0x80) {
            at += 2;
            continue;
        }
        const text::Utf8Char ch = text::DecodeUtf8(bytes.substr(at));
        if (!ch.code) return false;
        at += ch.length;
    }
    return multiByte;
}

} // namespace

bool TextFormsAllowed() {
    const std::string setting = dos::GetEnv("VLM_UTF8");
    return setting != "N" && setting != "n";
}

TextForm FormOfFile(std::string_view bytes, bool formsAllowed) {
    if (!formsAllowed) return {};
    const bool bom = bytes.substr(0, kBom.size()) == kBom;
    // More than a DOS text may hold: a Linux text whatever its bytes, each kept as it is.
    if (bytes.size() > MaxBufLength) {
        const Signs ends = LineEndsOf(bytes);
        return {TextKind::Linux, ends.lfLines >= ends.crLfLines, bom};
    }
    const Signs signs = SignsOf(bytes);
    if (signs.nul) return {};
    if (!Utf8WithMultiByte(bytes) && !signs.loneLf && (signs.crLf || signs.high)) return {};
    if (!signs.high && !signs.crLf && !signs.loneLf) return BlankTextForm;
    return {TextKind::Linux, signs.lfLines >= signs.crLfLines, bom};
}

std::string_view TextOfFile(TextForm form, std::string_view bytes) {
    return form.bom ? bytes.substr(kBom.size()) : bytes;
}

std::string_view FilePrefix(TextForm form) {
    return form.bom ? kBom : std::string_view();
}

std::string FormName(TextForm form) {
    if (form.kind == TextKind::Dos) return "";
    return form.lfLines ? "UTF-8, LF" : "UTF-8";
}
