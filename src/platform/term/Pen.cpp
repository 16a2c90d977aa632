#include "platform/term/Pen.h"

namespace term {
namespace {

// PC colour order (black blue green cyan red magenta brown grey) in ANSI numbers.
constexpr int AnsiColors[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The parameters of "ESC [ params m", or false when s is not such a sequence.
bool SgrParams(const std::string& s, std::string& params) {
    if (s.size() < 4 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
    params = s.substr(2, s.size() - 3);
    return !params.empty() && params.find_first_not_of("0123456789;") == std::string::npos;
}

} // namespace

Pen::Pen(const TerminalCapabilities& caps, int colorCount) : caps_(caps) {
    for (int b = 0; b < 256; ++b)
        styles_[static_cast<std::size_t>(b)] = ReadAttribute(static_cast<std::uint8_t>(b), colorCount);
    const bool ansi = !caps_.setaf.empty() && !caps_.setab.empty();
    for (int pc = 0; pc < 16; ++pc) {
        // setaf counts in ANSI order, the older setf in the PC's own.
        const int color = ansi ? AnsiColors[pc & 7] + (pc & 8) : pc;
        fgStrings_[static_cast<std::size_t>(pc)] = ParamCapability(ansi ? caps_.setaf : caps_.setf)(color);
        bgStrings_[static_cast<std::size_t>(pc)] = ParamCapability(ansi ? caps_.setab : caps_.setb)(color);
    }
    mergedSgr_ = SgrParams(caps_.bold, boldParam_) && SgrParams(caps_.rev, reverseParam_) &&
                 SgrParams(caps_.smul, underlineParam_);
    for (int pc = 0; pc < colorCount; ++pc)
        mergedSgr_ =
            mergedSgr_ &&
            SgrParams(fgStrings_[static_cast<std::size_t>(pc)], fgParams_[static_cast<std::size_t>(pc)]) &&
            SgrParams(bgStrings_[static_cast<std::size_t>(pc)], bgParams_[static_cast<std::size_t>(pc)]);
}

Style Pen::ReadAttribute(std::uint8_t attr, int colorCount) const {
    Style style;
    int fg = attr & 0x0F;
    int bg = attr >> 4;
    if (colorCount == 16) {
        style.fg = fg;
        style.bg = bg;
    } else if (colorCount == 8) {
        style.fg = fg & 7;
        style.bg = bg & 7;
        style.bold = (fg & 8) != 0;
    } else {
        // The monochrome reading of a PC attribute: light on dark is normal, dark on light reverse.
        style.reverse = (bg & 7) > (fg & 7);
        style.bold = (fg & 8) != 0;
        style.underline = (attr & 0x77) == 0x01;
    }
    return style;
}

// Erasing fills with the current background on some terminals and the default one on others;
// it stands in for blank cells only where that is what they show.
bool Pen::ErasesAs(const Style& style) const {
    if (style.reverse || style.underline) return false;
    return style.bg < 0 || caps_.eraseInColour;
}

void Pen::Set(TerminalState& state, const Style& style, std::string& out) const {
    if (state.penKnown && state.pen == style) return;
    const Style& pen = state.pen;
    const bool reset = !state.penKnown || (pen.bold && !style.bold) || (pen.reverse && !style.reverse) ||
                       (pen.underline && !style.underline) || (pen.fg >= 0 && style.fg < 0) ||
                       (pen.bg >= 0 && style.bg < 0);
    // The first time the terminal's own reset; later a reset merged into the one sequence.
    if (!state.penKnown || (reset && !mergedSgr_)) out += caps_.sgr0;
    auto on = [&](bool wanted, bool had) { return wanted && (reset || !had); };
    const bool fg = style.fg >= 0 && (reset || pen.fg != style.fg);
    const bool bg = style.bg >= 0 && (reset || pen.bg != style.bg);
    if (mergedSgr_) {
        // ESC [ and the parameters joined by ';', taken back when there are none.
        const std::size_t start = out.size();
        out += "\x1b[";
        auto add = [&](const std::string& p) {
            if (out.size() > start + 2) out += ';';
            out += p;
        };
        if (state.penKnown && reset) out += '0';
        if (on(style.bold, pen.bold)) add(boldParam_);
        if (on(style.reverse, pen.reverse)) add(reverseParam_);
        if (on(style.underline, pen.underline)) add(underlineParam_);
        if (fg) add(fgParams_[static_cast<std::size_t>(style.fg)]);
        if (bg) add(bgParams_[static_cast<std::size_t>(style.bg)]);
        if (out.size() > start + 2)
            out += 'm';
        else
            out.resize(start);
    } else {
        if (on(style.bold, pen.bold)) out += caps_.bold;
        if (on(style.reverse, pen.reverse)) out += caps_.rev;
        if (on(style.underline, pen.underline)) out += caps_.smul;
        if (fg) out += fgStrings_[static_cast<std::size_t>(style.fg)];
        if (bg) out += bgStrings_[static_cast<std::size_t>(style.bg)];
    }
    state.pen = style;
    state.penKnown = true;
}

} // namespace term
