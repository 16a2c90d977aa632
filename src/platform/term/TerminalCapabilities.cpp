/*
 * Reads a terminal's terminfo strings, flags and numbers into one struct, and fills parameters
 * into strings such as cursor moves. ParamCapability splits its string once, when built, into
 * literal pieces that are each followed by at most one number, so Append only joins bytes and
 * digits; strings with other operators go through tiparm at each call. Load has to come before the
 * values are read, because tigetstr and its kin answer from the current terminal description.
 */
#include "platform/term/TerminalCapabilities.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "platform/term/Terminfo.h"

namespace term {
namespace {

// A terminfo string without its padding marks ($<5>), or empty when the terminal lacks it.
std::string String(const char* name) {
    const char* s = tigetstr(name);
    // Null means the entry lacks the string, -1 that the name is no string capability; both become
    // empty, which is what callers test for.
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            // p moves to the '>' and the loop steps past it. A mark that is never closed is copied
            // as it stands.
            if (const char* end = std::strchr(p, '>')) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

bool Flag(const char* name) {
    // tigetflag gives -1 for a name that is no flag, which must not count as true.
    return tigetflag(name) > 0;
}

void AppendNumber(std::string& out, int n) {
    char digits[12];
    char* end = digits + sizeof digits;
    char* p = end;
    // The lowest int has no positive counterpart in its own type, so the sign is dropped in a
    // wider one.
    long long v = n;
    const bool negative = v < 0;
    if (negative) v = -v;
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    if (negative) *--p = '-';
    out.append(p, end);
}

} // namespace

// For example, ESC [ %i%p1%d;%p2%dH becomes the pieces "ESC [" with parameter 1, ";" with
// parameter 2 and "H" with none; Append with 4 and 9 then gives ESC [ 5;10H.
ParamCapability::ParamCapability(std::string cap) : cap_(std::move(cap)) {
    std::string bytes;
    for (std::size_t i = 0; i < cap_.size(); ++i) {
        if (cap_[i] != '%') {
            bytes += cap_[i];
            continue;
        }
        const std::string_view rest = std::string_view(cap_).substr(i + 1);
        if (rest.starts_with('%')) {
            bytes += '%';
            i += 1;
        } else if (rest.starts_with('i') && pieces_.empty()) {
            // Accepted only before the first parameter, since Append raises both numbers before it
            // writes any piece.
            increment_ = true;
            i += 1;
        } else if (rest.starts_with("p1%d") || rest.starts_with("p2%d")) {
            pieces_.push_back({std::move(bytes), rest[1] - '0'});
            bytes.clear();
            i += 4;
        } else {
            // Any other operator ends the split before direct_ is set, which leaves the whole
            // string to tiparm.
            pieces_.clear();
            return;
        }
    }
    // The bytes after the last parameter, possibly none; parameter 0 means that no number follows.
    pieces_.push_back({std::move(bytes), 0});
    direct_ = true;
    for (const Piece& piece : pieces_) {
        fixedSize_ += static_cast<int>(piece.bytes.size());
        uses1_ += piece.param == 1;
        uses2_ += piece.param == 2;
    }
}

int ParamCapability::FilledSize(int a, int b) const {
    std::string out;
    Append(out, a, b);
    return static_cast<int>(out.size());
}

// Counts the minus sign too: -120 starts at 2 and is divided by ten twice, which gives 4.
int ParamCapability::LongDigits(int n) {
    int digits = n < 0 ? 2 : 1;
    for (long long v = n < 0 ? -static_cast<long long>(n) : n; v >= 10; v /= 10)
        ++digits;
    return digits;
}

void ParamCapability::Append(std::string& out, int a, int b) const {
    if (!direct_) {
        // An empty capability never reaches tiparm, and a null result appends nothing.
        const char* s = cap_.empty() ? nullptr : tiparm(cap_.c_str(), a, b);
        if (s != nullptr) out += s;
        return;
    }
    if (increment_) {
        ++a;
        ++b;
    }
    for (const Piece& piece : pieces_) {
        out += piece.bytes;
        if (piece.param != 0) AppendNumber(out, piece.param == 1 ? a : b);
    }
}

TerminalCapabilities TerminalCapabilities::FromTerminfo() {
    TerminalCapabilities c;
    c.cup = String("cup");
    c.hpa = String("hpa");
    c.vpa = String("vpa");
    c.cr = String("cr");
    c.cud1 = String("cud1");
    c.cud = String("cud");
    c.cuu1 = String("cuu1");
    c.cuu = String("cuu");
    c.cuf1 = String("cuf1");
    c.cuf = String("cuf");
    c.cub1 = String("cub1");
    c.cub = String("cub");
    c.el = String("el");
    c.ech = String("ech");
    c.ich = String("ich");
    c.ich1 = String("ich1");
    c.dch = String("dch");
    c.dch1 = String("dch1");
    c.il = String("il");
    c.il1 = String("il1");
    c.dl = String("dl");
    c.dl1 = String("dl1");
    c.csr = String("csr");
    c.ind = String("ind");
    c.indn = String("indn");
    c.ri = String("ri");
    c.rin = String("rin");
    c.sgr0 = String("sgr0");
    c.bold = String("bold");
    c.rev = String("rev");
    c.smul = String("smul");
    c.setaf = String("setaf");
    c.setab = String("setab");
    c.setf = String("setf");
    c.setb = String("setb");
    c.civis = String("civis");
    c.cnorm = String("cnorm");
    c.cvvis = String("cvvis");
    c.setShape = String("Ss");
    c.resetShape = String("Se");
    c.sc = String("sc");
    c.rc = String("rc");
    c.smcup = String("smcup");
    c.rmcup = String("rmcup");
    c.clear = String("clear");
    c.setSelection = String("Ms");
    c.autoMargins = Flag("am");
    c.eatNewlineGlitch = Flag("xenl");
    c.eraseInColour = Flag("bce");
    // tigetnum gives a negative number when the entry has no such value, hence the tests for more
    // than 0 in HasColors.
    c.colors = tigetnum("colors");
    c.pairs = tigetnum("pairs");
    // A count left out of an ANSI sequence is 1: one inserted character is ESC [ @. (Moved in whole:
    // assigned from the literal, GCC 12 warns of an overlapping copy that cannot happen.)
    if (c.ich1.empty() && c.ich == "\x1b[%p1%d@") c.ich1 = std::string("\x1b[@");
    return c;
}

TerminalCapabilities TerminalCapabilities::Load(const char* name) {
    // Throws before anything is read, so an unknown terminal never yields a struct of empty
    // strings.
    if (!terminfo::Load(name)) throw std::runtime_error(std::string("no terminfo entry for ") + name);
    return FromTerminfo();
}

bool TerminalCapabilities::HasColors() const {
    return colors > 0 && pairs > 0 &&
           ((!setaf.empty() && !setab.empty()) || (!setf.empty() && !setb.empty()));
}

int TerminalCapabilities::ColorCount() const {
    if (!HasColors()) return 0;
    // Each foreground on each background takes a pair: 16 x 16 is 256 and 8 x 8 is 64. A terminal
    // with 256 colours but only 64 pairs therefore counts as 8, and one with fewer than 8 colours
    // as 0.
    if (colors >= 16 && pairs >= 256) return 16;
    if (colors >= 8 && pairs >= 64) return 8;
    return 0;
}

} // namespace term
