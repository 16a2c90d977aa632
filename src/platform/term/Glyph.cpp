#include "platform/term/Glyph.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/term/ScreenBuffer.h"
#include "platform/text/Cp437.h"
#include "platform/text/Unicode.h"

namespace term {
namespace {

// Clusters are rare (marks that do not compose with their base), so a run keeps each one it met.
struct Clusters {
    std::map<std::u32string, char32_t, std::less<>> codes;
    std::vector<std::string> utf8; ///< by code - FirstCluster
    std::vector<char32_t> bases;   ///< the first character of each
};

Clusters& TheClusters() {
    static Clusters clusters;
    return clusters;
}

// The character a cell code stands for on its own, with control characters as their stand-ins.
char32_t Shown(char32_t ch) {
    if (ch < 0x20) return text::Cp437ToUnicode(static_cast<std::uint8_t>(ch));
    if (ch == 0x7F) return text::Cp437ToUnicode(0x7F);
    if ((ch >= 0x80 && ch < 0xA0) || (ch >= 0xD800 && ch < 0xE000) || ch > 0x10FFFF) return U'?';
    return ch;
}

std::size_t Utf8Size(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

} // namespace

char32_t ClusterCode(std::u32string_view chars) {
    if (chars.size() == 1) return chars.front();
    if (chars.empty()) return U' ';
    Clusters& clusters = TheClusters();
    if (auto found = clusters.codes.find(chars); found != clusters.codes.end()) return found->second;
    const auto code = static_cast<char32_t>(FirstCluster + clusters.utf8.size());
    if (code > LastCellCode) return U'?';
    std::string utf8;
    for (char32_t c : chars)
        text::AppendUtf8(utf8, Shown(c));
    clusters.utf8.push_back(std::move(utf8));
    clusters.bases.push_back(chars.front());
    clusters.codes.emplace(std::u32string(chars), code);
    return code;
}

int CellWidth(char32_t ch) {
    if (ch < 0x1100) return 1;
    if (ch == WideTail) return 0;
    if (ch >= FirstCluster) {
        const auto index = static_cast<std::size_t>(ch - FirstCluster);
        const Clusters& clusters = TheClusters();
        return index < clusters.bases.size() ? CellWidth(clusters.bases[index]) : 1;
    }
    return text::CharWidth(ch) == 2 ? 2 : 1;
}

namespace {

TerminalCharset Charset = TerminalCharset::Utf8;

// The byte a one-byte charset has for c, if any.
std::optional<char> CharsetByte(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if (Charset == TerminalCharset::Ascii) return std::nullopt;
    if (Charset == TerminalCharset::Latin9) {
        static constexpr std::pair<char32_t, std::uint8_t> differences[] = {
            {U'€', 0xA4}, {U'Š', 0xA6}, {U'š', 0xA8}, {U'Ž', 0xB4},
            {U'ž', 0xB8}, {U'Œ', 0xBC}, {U'œ', 0xBD}, {U'Ÿ', 0xBE}};
        for (const auto& [code, byte] : differences)
            if (code == c) return static_cast<char>(byte);
        if (c == 0xA4 || c == 0xA6 || c == 0xA8 || c == 0xB4 || c == 0xB8 || (c >= 0xBC && c <= 0xBE))
            return std::nullopt;
    }
    if (c >= 0xA0 && c <= 0xFF) return static_cast<char>(c);
    return std::nullopt;
}

// What stands for a character a one-byte charset lacks: the lines and corners of frames, blocks
// and arrows in ASCII, anything else a '?'.
char StandIn(char32_t c) {
    if (c == U'─' || c == U'┄') return '-';
    if (c == U'═') return '=';
    if (c == U'│' || c == U'║') return '|';
    if (c >= 0x2500 && c <= 0x257F) return '+';
    if ((c >= 0x2580 && c <= 0x259F) || c == U'■') return '#';
    if (c == U'▲' || c == U'↑') return '^';
    if (c == U'▼' || c == U'↓') return 'v';
    if (c == U'◄' || c == U'←') return '<';
    if (c == U'►' || c == U'→') return '>';
    return '?';
}

// The bytes of a character (not a cluster, not a tail) in the terminal's charset; returns how many.
std::size_t Encode(char32_t ch, char* to) {
    const char32_t shown = Shown(ch);
    if (Charset == TerminalCharset::Utf8) {
        std::string utf8;
        text::AppendUtf8(utf8, shown);
        return utf8.copy(to, 4);
    }
    const std::optional<char> byte = CharsetByte(shown);
    to[0] = byte.value_or(StandIn(shown));
    // A wide character takes its two columns in stand-ins too.
    if (!byte && CellWidth(shown) == 2) {
        to[1] = '?';
        return 2;
    }
    return 1;
}

// The first character of a cluster code.
char32_t ClusterBase(char32_t ch) {
    const auto index = static_cast<std::size_t>(ch - FirstCluster);
    const Clusters& clusters = TheClusters();
    return index < clusters.bases.size() ? clusters.bases[index] : U'?';
}

} // namespace

void SetTerminalCharset(TerminalCharset charset) {
    Charset = charset;
}

TerminalCharset TerminalCharsetFor(text::LocaleCharset charset) {
    switch (charset) {
    case text::LocaleCharset::Latin1:
        return TerminalCharset::Latin1;
    case text::LocaleCharset::Latin9:
        return TerminalCharset::Latin9;
    case text::LocaleCharset::Other:
        return TerminalCharset::Ascii;
    default:
        return TerminalCharset::Utf8;
    }
}

void AppendGlyph(std::string& out, char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) {
        out.push_back(static_cast<char>(ch));
    } else if (ch == WideTail) {
        // The wide character before it has covered this cell already.
    } else if (ch >= FirstCluster && Charset == TerminalCharset::Utf8) {
        const auto index = static_cast<std::size_t>(ch - FirstCluster);
        const Clusters& clusters = TheClusters();
        out += index < clusters.utf8.size() ? clusters.utf8[index] : std::string("?");
    } else {
        char bytes[4];
        out.append(bytes, PutGlyph(ch >= FirstCluster ? ClusterBase(ch) : ch, bytes));
    }
}

std::size_t PutGlyph(char32_t ch, char* to) {
    if (ch >= 0x20 && ch < 0x7F) {
        *to = static_cast<char>(ch);
        return 1;
    }
    if (ch == WideTail) return 0;
    return Encode(ch, to);
}

std::size_t GlyphSize(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return 1;
    if (ch == WideTail) return 0;
    if (ch >= FirstCluster) {
        if (Charset != TerminalCharset::Utf8) return GlyphSize(ClusterBase(ch));
        const auto index = static_cast<std::size_t>(ch - FirstCluster);
        const Clusters& clusters = TheClusters();
        return index < clusters.utf8.size() ? clusters.utf8[index].size() : 1;
    }
    if (Charset != TerminalCharset::Utf8) {
        char bytes[4];
        return Encode(ch, bytes);
    }
    return Utf8Size(Shown(ch));
}

} // namespace term
