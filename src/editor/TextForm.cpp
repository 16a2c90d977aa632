#include "editor/TextForm.h"

#include <algorithm>
#include <cstdint>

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

Signs SignsOf(std::string_view bytes) {
    Signs signs = LineEndsOf(bytes);
    signs.nul = bytes.find('\0') != std::string_view::npos;
    signs.high =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
    return signs;
}

// Valid UTF-8 throughout, with at least one character of several bytes.
bool Utf8WithMultiByte(std::string_view bytes) {
    bool multiByte = false;
    for (std::string_view rest = bytes; !rest.empty();) {
        const auto lead = static_cast<std::uint8_t>(rest.front());
        if (lead < 0x80) {
            rest.remove_prefix(1);
            continue;
        }
        const text::Utf8Char ch = text::DecodeUtf8(rest);
        if (!ch.code) return false;
        multiByte = true;
        rest.remove_prefix(ch.length);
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
