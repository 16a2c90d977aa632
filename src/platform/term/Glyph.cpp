#include "platform/term/Glyph.h"

#include <map>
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

void AppendGlyph(std::string& out, char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) {
        out.push_back(static_cast<char>(ch));
    } else if (ch == WideTail) {
        // The wide character before it has covered this cell already.
    } else if (ch >= FirstCluster) {
        const auto index = static_cast<std::size_t>(ch - FirstCluster);
        const Clusters& clusters = TheClusters();
        out += index < clusters.utf8.size() ? clusters.utf8[index] : std::string("?");
    } else {
        text::AppendUtf8(out, Shown(ch));
    }
}

std::size_t PutGlyph(char32_t ch, char* to) {
    if (ch >= 0x20 && ch < 0x7F) {
        *to = static_cast<char>(ch);
        return 1;
    }
    if (ch == WideTail) return 0;
    std::string utf8;
    text::AppendUtf8(utf8, Shown(ch));
    return utf8.copy(to, 4);
}

std::size_t GlyphSize(char32_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return 1;
    if (ch == WideTail) return 0;
    if (ch >= FirstCluster) {
        const auto index = static_cast<std::size_t>(ch - FirstCluster);
        const Clusters& clusters = TheClusters();
        return index < clusters.utf8.size() ? clusters.utf8[index].size() : 1;
    }
    return Utf8Size(Shown(ch));
}

} // namespace term
