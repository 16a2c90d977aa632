#pragma once
// What a terminal can do, as its terminfo entry describes it: the strings the output is composed of.
#include <string>
#include <vector>

namespace term {

/// A capability that takes numbers (a place, a count): the usual ANSI shape (plain bytes, %i,
/// %p1%d, %p2%d, %%) is filled in directly, any other through terminfo's own tiparm.
class ParamCapability {
public:
    ParamCapability() = default;
    explicit ParamCapability(std::string cap);
    bool Empty() const { return cap_.empty(); }
    /// Appends the capability with the numbers a and b to out.
    void Append(std::string& out, int a, int b = 0) const;
    /// How many bytes Append would add.
    int Size(int a, int b = 0) const {
        if (!direct_) return FilledSize(a, b);
        return fixedSize_ + uses1_ * Digits(a + increment_) + uses2_ * Digits(b + increment_);
    }
    std::string operator()(int a, int b = 0) const {
        std::string out;
        Append(out, a, b);
        return out;
    }

private:
    static int Digits(int n) {
        if (n >= 0 && n < 10) return 1;
        if (n >= 0 && n < 100) return 2;
        return LongDigits(n);
    }
    static int LongDigits(int n);
    int FilledSize(int a, int b) const;

    /// Plain bytes, then parameter 1 or 2 as a decimal number (0 for none).
    struct Piece {
        std::string bytes;
        int param;
    };
    std::string cap_;
    bool direct_ = false; ///< the pieces stand for the whole capability
    bool increment_ = false;
    int fixedSize_ = 0; ///< the plain bytes of all pieces
    int uses1_ = 0;     ///< how often parameter 1 is filled in, and parameter 2
    int uses2_ = 0;
    std::vector<Piece> pieces_;
};

struct TerminalCapabilities {
    // Cursor motion: absolute, column or row only, relative by one or by a count.
    std::string cup, hpa, vpa, cr, cud1, cud, cuu1, cuu, cuf1, cuf, cub1, cub;
    // Editing a line and scrolling lines.
    std::string el, ech, ich, ich1, dch, dch1, il, il1, dl, dl1, csr, ind, indn, ri, rin;
    // Attributes and colours.
    std::string sgr0, bold, rev, smul, setaf, setab, setf, setb;
    // The cursor: invisible, normal, very visible; DECSCUSR shapes (Ss, Se); saved and restored.
    std::string civis, cnorm, cvvis, setShape, resetShape, sc, rc;
    // Alternate screen and erasing it.
    std::string smcup, rmcup, clear;
    /// The clipboard selection (Ms, OSC 52), empty when the entry names none.
    std::string setSelection;
    bool autoMargins = false;      ///< am: writing the last column moves on
    bool eatNewlineGlitch = false; ///< xenl: ... only at the next character
    bool eraseInColour = false;    ///< bce: erasing fills with the current background
    int colors = -1;
    int pairs = -1;

    /// The entry setupterm loaded last, without padding marks ($<5>).
    static TerminalCapabilities FromTerminfo();
    /// Loads the entry of the terminal type name; throws std::runtime_error when there is none.
    static TerminalCapabilities Load(const char* name);

    /// Colours the output uses: 16, 8, or 0 when the terminal has too few (it is then drawn
    /// in monochrome, with bold, reverse and underline).
    int ColorCount() const;
    /// The terminal can set colours at all, even when it has too few for the output.
    bool HasColors() const;
};

} // namespace term
