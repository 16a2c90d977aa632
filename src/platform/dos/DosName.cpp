/*
 * Translates between host file names in UTF-8 and the CP437 bytes a DOS program sees, and
 * compares, matches and classifies names in that byte form. A host character without a CP437 byte
 * travels as an exact form, its hex code between two ForeignMark bytes; DosTextOf writes it and
 * HostTextOf reads it back. Glob moves over a name with CharLength, so that '?' and '*' take an
 * exact form as one character. Name comparison, wildcard matching and device lookup share
 * SameChar, so they agree on which letters are equal.
 */
#include "platform/dos/DosName.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "platform/text/Cp437.h"
#include "platform/text/GermanText.h"

namespace dos {

namespace {

// Code points DC80h..DCFFh stand for invalid bytes 80h..FFh; UTF-8 never encodes them.
constexpr char32_t InvalidByteBase = 0xDC00;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The code point of the exact form at text[at] and its length, or none when there is none there.
struct ExactForm {
    char32_t code;
    std::size_t length;
};
// Takes one to six hex digits and needs the closing mark right after them. Six digits at most keep
// stoul from overflowing, and the range check then drops values beyond Unicode. The bytes 1A
// "20AC" 1A give code 20ACh and length 6, both marks included.
std::optional<ExactForm> ExactFormAt(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != ForeignMark) return std::nullopt;
    std::size_t end = at + 1;
    while (end < text.size() && end - at <= 6 && IsHexDigit(text[end]))
        ++end;
    if (end == at + 1 || end >= text.size() || text[end] != ForeignMark) return std::nullopt;
    const auto code =
        static_cast<char32_t>(std::stoul(std::string(text.substr(at + 1, end - at - 1)), nullptr, 16));
    if (code > 0x10FFFF) return std::nullopt;
    return ExactForm{code, end + 1 - at};
}

void AppendExact(std::string& out, char32_t code) {
    char hex[12];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(code));
    out += ForeignMark;
    out += hex;
    out += ForeignMark;
}

// The casts keep bytes from 80h up from turning negative where char is signed.
bool SameChar(char a, char b) {
    return text::UpperCaseGerman(static_cast<std::uint8_t>(a)) ==
           text::UpperCaseGerman(static_cast<std::uint8_t>(b));
}

// A '?' whose run of '?' ends the pattern or stands before a dot: it may match nothing.
bool OptionalQuestion(std::string_view pattern, std::size_t p) {
    if (p >= pattern.size() || pattern[p] != '?') return false;
    const std::size_t end = pattern.find_first_not_of('?', p);
    return end == std::string_view::npos || pattern[end] == '.';
}

// Glob match with '?' and '*', iterative with one back-tracking point: linear for typical names.
bool Glob(std::string_view pattern, std::string_view name) {
    // starP and starN remember the last '*' and the place in the name up to which it has swallowed
    // characters.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (name[n] == '.' && OptionalQuestion(pattern, p)) {
            ++p;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += CharLength(name, n);
        } else if (p < pattern.size() && SameChar(pattern[p], name[n])) {
            ++p, ++n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last '*' swallows one more whole character and the pattern resumes
            // just after it. Stepping by single bytes could restart inside an exact form and match
            // its hex digits.
            p = starP + 1;
            starN += CharLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern must be able to match nothing: "A?"
    // accepts "A", while "A?B" does not.
    while (p < pattern.size() && (pattern[p] == '*' || OptionalQuestion(pattern, p)))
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
    const std::size_t dot = pattern.rfind('.');
    // A dot in first place has no stem before it, so such a pattern goes to Glob as it stands, as
    // ".." does.
    if (dot != std::string_view::npos && dot > 0 && pattern != "..") {
        const std::string_view stem = pattern.substr(0, dot);
        const std::string_view extension = pattern.substr(dot + 1);
        if (extension.empty()) return noDot && Glob(stem, name);
        // Lets "*.*" find README: the extension holds only wildcards, so the stem "*" alone
        // decides. If the stem does not match, the whole pattern still gets its turn below.
        if (noDot && extension.find_first_not_of("?*") == std::string_view::npos && Glob(stem, name))
            return true;
    }
    return Glob(pattern, name);
}

std::string DosTextOf(std::string_view hostText, std::string_view alsoExact) {
    // Most names are plain ASCII and stay as they are.
    const bool plain = std::all_of(hostText.begin(), hostText.end(), [&](char c) {
        return c >= 0x20 && c < 0x7F && alsoExact.find(c) == std::string_view::npos;
    });
    if (plain) return std::string(hostText);
    std::string out;
    out.reserve(hostText.size());
    while (!hostText.empty()) {
        const text::Utf8Char ch = text::DecodeUtf8(hostText);
        // An invalid byte FFh becomes DCFFh here, a code that valid UTF-8 cannot yield, so
        // HostTextOf can tell it from a real character.
        const char32_t code =
            ch.code ? *ch.code : InvalidByteBase + static_cast<std::uint8_t>(hostText.front());
        hostText.remove_prefix(ch.length);
        std::optional<std::uint8_t> byte;
        if (code >= 0x20 && code < 0x80 && alsoExact.find(static_cast<char>(code)) == std::string_view::npos)
            byte = static_cast<std::uint8_t>(code);
        else if (code >= 0x80 && ch.code)
            byte = text::UnicodeToCp437(code);
        // A character from 80h up counts as converted only when its CP437 byte is also 80h or
        // more. A byte below 80h would read back as ASCII or a control code, so the exact form is
        // used instead. A ForeignMark in the host name is a control byte and gets an exact form
        // too, which keeps the way back unambiguous.
        if (byte && (*byte >= 0x80 || code < 0x80))
            out += static_cast<char>(*byte);
        else
            AppendExact(out, code);
    }
    return out;
}

std::string HostTextOf(std::string_view dosText) {
    std::string out;
    out.reserve(dosText.size());
    for (std::size_t i = 0; i < dosText.size();) {
        // A ForeignMark that opens no complete form falls to the other branch and is converted as
        // a single byte.
        if (const std::optional<ExactForm> exact = ExactFormAt(dosText, i)) {
            if (exact->code >= InvalidByteBase + 0x80 && exact->code <= InvalidByteBase + 0xFF)
                out += static_cast<char>(exact->code - InvalidByteBase);
            else
                text::AppendUtf8(out, exact->code);
            i += exact->length;
        } else {
            out += text::Cp437ToHost(dosText.substr(i, 1));
            ++i;
        }
    }
    return out;
}

std::size_t CharLength(std::string_view text, std::size_t at) {
    // The result is at least 1 even past the end, so loops that step by it always advance.
    if (at >= text.size() || text[at] != ForeignMark) return 1;
    const std::optional<ExactForm> exact = ExactFormAt(text, at);
    return exact ? exact->length : 1;
}

// The view returned points into the static table, not into path, so it stays valid after path is
// gone. "C:\TEXT\nul.txt" gives "NUL": directory and extension are cut off before the comparison.
std::string_view DeviceName(std::string_view path) {
    // Without this the final colon would count as a separator and leave an empty name. The length
    // test leaves a bare drive such as "C:" alone.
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
