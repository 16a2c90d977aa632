#include "platform/term/OutputEncoder.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/term/Glyph.h"
#include "platform/term/TerminalCapabilities.h"
#include "platform/text/Cp437.h"

using namespace term;

namespace {

constexpr int AnsiColors[8] = {0, 4, 2, 6, 1, 5, 3, 7};
const std::string SaveCursor{'\x1b', '7'}; // DECSC

// How a terminal draws one cell: what a person sees of it.
struct Look {
    char32_t glyph = ' ';
    int fg = -1; ///< colour index, -1 for the default; not visible on a blank
    int bg = -1;
    bool bold = false; ///< not visible on a blank
    bool reverse = false;
    bool underline = false;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "U+" << std::hex << static_cast<std::uint32_t>(look.glyph) << std::dec << " fg " << look.fg
               << " bg " << look.bg << (look.bold ? " bold" : "") << (look.reverse ? " reverse" : "")
               << (look.underline ? " underline" : "");
}

Look Blanked(Look look) {
    if (look.glyph == ' ') {
        look.fg = -1;
        look.bold = false;
    }
    return look;
}

// The right half of a wide character, as either side shows it: only that it is there counts.
Look TailLook() {
    Look look;
    look.glyph = WideTail;
    return look;
}

// What the program means by a cell, on a terminal with colorCount colours.
Look Wanted(Cell cell, int colorCount) {
    if (cell.ch == WideTail) return TailLook();
    Look look;
    std::string glyph;
    AppendGlyph(glyph, cell.ch);
    look.glyph = *text::DecodeUtf8(glyph).code;
    const int fg = cell.attr & 0x0F, bg = cell.attr >> 4;
    if (colorCount == 16) {
        look.fg = AnsiColors[fg & 7] + (fg & 8);
        look.bg = AnsiColors[bg & 7] + (bg & 8);
    } else if (colorCount == 8) {
        look.fg = AnsiColors[fg & 7];
        look.bg = AnsiColors[bg & 7];
        look.bold = (fg & 8) != 0;
    } else {
        look.reverse = (bg & 7) > (fg & 7);
        look.bold = (fg & 8) != 0;
        look.underline = (cell.attr & 0x77) == 0x01;
    }
    return Blanked(look);
}

// A terminal emulator (libvterm) that gets the encoder's bytes.
class Emulator {
public:
    Emulator(int width, int height) : vt_(vterm_new(height, width), vterm_free) {
        vterm_set_utf8(vt_.get(), 1);
        screen_ = vterm_obtain_screen(vt_.get());
        vterm_state_set_bold_highbright(vterm_obtain_state(vt_.get()), 0);
        vterm_screen_reset(screen_, 1);
    }
    void Feed(const std::string& bytes) {
        vterm_input_write(vt_.get(), bytes.data(), bytes.size());
        vterm_screen_flush_damage(screen_);
    }
    Look At(int x, int y) const {
        VTermScreenCell cell{};
        if (x > 0) {
            vterm_screen_get_cell(screen_, VTermPos{y, x - 1}, &cell);
            if (cell.width == 2) return TailLook();
        }
        vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
        Look look;
        look.glyph = cell.chars[0] == 0 ? U' ' : cell.chars[0];
        look.fg = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_INDEXED(&cell.fg)
                      ? -1
                      : cell.fg.indexed.idx;
        look.bg = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || !VTERM_COLOR_IS_INDEXED(&cell.bg)
                      ? -1
                      : cell.bg.indexed.idx;
        look.bold = cell.attrs.bold;
        look.reverse = cell.attrs.reverse;
        look.underline = cell.attrs.underline != 0;
        return Blanked(look);
    }
    VTermPos Cursor() const {
        VTermPos pos{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
        return pos;
    }

private:
    std::unique_ptr<VTerm, void (*)(VTerm*)> vt_;
    VTermScreen* screen_;
};

// Screens as a program draws them: a few colours, text, frames, blank line ends.
class FrameMaker {
public:
    explicit FrameMaker(unsigned seed) : random_(seed) {}

    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    Cell RandomCell() {
        // Letters, umlauts, frame glyphs, control characters (shown as stand-ins), a character
        // with a combining mark.
        static const char32_t Chars[] = {U'a', U'e', U'n', U'r', U'T', U' ', U' ', U' ',
                                         U'ä', U'ö', U'ß', U'║', U'═', U'░', 0x1B, 0x00,
                                         U'1', U'.', 0xA0, U'~', U'€', 0x85, U'„', ClusterCode(U"e\u0301")};
        static constexpr std::uint8_t Attrs[] = {0x1E, 0x1F, 0x07, 0x70, 0x30, 0x4F, 0x01, 0x8F, 0x0F, 0x17};
        return {Chars[Below(std::size(Chars))], Attrs[Below(sizeof Attrs)]};
    }
    // A wide character at x and its right half, when the row has room.
    void PutWide(ScreenBuffer& screen, int x, int y, std::uint8_t attr) {
        static constexpr char32_t Wide[] = {U'中', U'한', U'。'};
        if (x + 1 >= screen.Width()) return;
        screen.Set(x, y, {Wide[Below(std::size(Wide))], attr});
        screen.Set(x + 1, y, {WideTail, attr});
    }
    void RandomRow(ScreenBuffer& screen, int y) {
        const std::uint8_t attr = RandomCell().attr;
        const int length = Below(screen.Width() + 1);
        for (int x = 0; x < screen.Width(); ++x) {
            Cell cell = RandomCell();
            if (Below(4) != 0) cell.attr = attr;
            screen.Set(x, y, x < length ? cell : Cell{' ', attr});
        }
        for (int i = Below(3); i > 0; --i)
            PutWide(screen, Below(std::max(1, length)), y, attr);
    }
    // A mark after the last column's character is taken by some terminals (libvterm among them) as
    // the start of the next line; the program's last column is a frame or a scroll bar.
    static void KeepMarksOffTheLastColumn(ScreenBuffer& screen) {
        for (int y = 0; y < screen.Height(); ++y)
            if (screen.At(screen.Width() - 1, y).ch >= FirstCluster)
                screen.Set(screen.Width() - 1, y, {U'e', screen.At(screen.Width() - 1, y).attr});
    }
    // One change of the kinds a program makes between two frames.
    void Change(ScreenBuffer& screen, CursorState& cursor) {
        ChangeOnce(screen, cursor);
        KeepMarksOffTheLastColumn(screen);
    }
    void ChangeOnce(ScreenBuffer& screen, CursorState& cursor) {
        const int width = screen.Width(), height = screen.Height();
        const int y = Below(height);
        switch (Below(9)) {
        case 0: { // lines scroll up or down inside a region
            const int top = Below(height), bottom = top + Below(height - top);
            const int count = 1 + Below(std::max(1, (bottom - top) / 2));
            ScreenBuffer copy = screen;
            const bool up = Below(2) == 0;
            for (int row = top; row <= bottom; ++row) {
                const int from = up ? row + count : row - count;
                if (from < top || from > bottom)
                    RandomRow(screen, row);
                else
                    std::copy(copy.Row(from), copy.Row(from) + width, screen.WriteRow(row));
            }
            break;
        }
        case 1: { // the tail of a line shifts, up to a column that stays
            const int x = Below(width), end = x + Below(width - x + 1), n = 1 + Below(4);
            Cell* row = screen.WriteRow(y);
            if (end - x <= n) break;
            if (Below(2) == 0) {
                std::copy_backward(row + x, row + end - n, row + end);
                for (int c = x; c < x + n; ++c)
                    row[c] = RandomCell();
            } else {
                std::copy(row + x + n, row + end, row + x);
                for (int c = end - n; c < end; ++c)
                    row[c] = {' ', row[c].attr};
            }
            break;
        }
        case 2: { // a span changes colour
            const int x = Below(width), length = 1 + Below(width - x);
            const std::uint8_t attr = RandomCell().attr;
            for (int c = x; c < x + length; ++c)
                screen.Set(c, y, {screen.At(c, y).ch, attr});
            break;
        }
        case 3: { // a line ends blank from a column on
            const int x = Below(width);
            const std::uint8_t attr = Below(2) ? screen.At(width - 1, y).attr : RandomCell().attr;
            for (int c = x; c < width; ++c)
                screen.Set(c, y, {' ', attr});
            break;
        }
        case 4: // a few cells, wide ones among them
            for (int i = Below(6); i >= 0; --i)
                if (Below(4) == 0)
                    PutWide(screen, Below(width), Below(height), RandomCell().attr);
                else
                    screen.Set(Below(width), Below(height), RandomCell());
            break;
        case 5: // a new line
            RandomRow(screen, y);
            break;
        case 6: { // the cursor moves, changes shape or hides
            static constexpr CursorShape Shapes[] = {CursorShape::Insert, CursorShape::Overwrite,
                                                     CursorShape::Hidden};
            cursor = {Below(width), Below(height), Shapes[Below(3)]};
            break;
        }
        case 7: { // a view shifts by a column: its rows between two columns that stay
            const int top = Below(height), bottom = top + Below(height - top);
            const int x = Below(width), end = x + Below(width - x + 1);
            if (end - x < 2) break;
            const bool left = Below(2) == 0;
            for (int row = top; row <= bottom; ++row) {
                Cell* cells = screen.WriteRow(row);
                if (left) {
                    std::copy(cells + x + 1, cells + end, cells + x);
                    cells[end - 1] = RandomCell();
                } else {
                    std::copy_backward(cells + x, cells + end - 1, cells + end);
                    cells[x] = RandomCell();
                }
            }
            break;
        }
        default: // the bottom right corner
            screen.Set(width - 1, height - 1, RandomCell());
            break;
        }
    }

private:
    std::mt19937 random_;
};

std::string Shown(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x20) out += '^';
        out += static_cast<char>(c < 0x20 ? c + 0x40 : c);
    }
    return out;
}

struct TermEntry {
    const char* name;
    TerminalCapabilities caps;
    int colors;
};

TermEntry Load(const char* name) {
    TerminalCapabilities caps = TerminalCapabilities::Load(name);
    return {name, caps, caps.ColorCount()};
}

} // namespace

// The bytes of random sequences of frames, fed into a terminal emulator, give it exactly the
// screen the program drew, colours included, and the cursor where it was put.
TEST(OutputEncoder, EmulatorShowsWhatWasDrawn) {
    struct Size {
        int width, height;
    };
    for (const char* name : {"xterm-256color", "screen", "linux", "xterm-mono", "vt100"}) {
        const TermEntry terminal = Load(name);
        bool savedCursor = false; // some frames draw the cursor's row first and save the cursor
        for (const Size size : {Size{80, 25}, Size{23, 7}}) {
            for (unsigned seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + " seed " + std::to_string(seed));
                FrameMaker maker(seed);
                OutputEncoder encoder(terminal.caps, terminal.colors);
                Emulator emulator(size.width, size.height);
                ScreenBuffer back(size.width, size.height), front(size.width, size.height);
                for (int y = 0; y < size.height; ++y)
                    maker.RandomRow(back, y);
                FrameMaker::KeepMarksOffTheLastColumn(back);
                CursorState cursor{0, 0, CursorShape::Insert};
                for (int frame = 0; frame < 150; ++frame) {
                    std::string bytes;
                    encoder.Frame(back, front, cursor, bytes);
                    emulator.Feed(bytes);
                    savedCursor = savedCursor || bytes.find(SaveCursor) != std::string::npos;
                    bool same = true;
                    for (int y = 0; y < size.height && same; ++y)
                        for (int x = 0; x < size.width && same; ++x) {
                            const Look wanted = Wanted(back.At(x, y), terminal.colors);
                            if (emulator.At(x, y) == wanted) continue;
                            ADD_FAILURE()
                                << "frame " << frame << " at " << x << "," << y << ": shows "
                                << emulator.At(x, y) << ", drawn " << wanted << "\nbytes " << Shown(bytes);
                            same = false;
                        }
                    if (!same) break;
                    if (cursor.shape != CursorShape::Hidden) {
                        ASSERT_EQ(emulator.Cursor().col, cursor.x)
                            << "frame " << frame << " " << Shown(bytes);
                        ASSERT_EQ(emulator.Cursor().row, cursor.y)
                            << "frame " << frame << " " << Shown(bytes);
                    }
                    std::string again;
                    encoder.Frame(back, front, cursor, again);
                    ASSERT_EQ(again, "") << "an unchanged frame sends nothing";
                    for (int changes = maker.Below(4); changes >= 0; --changes)
                        maker.Change(back, cursor);
                }
            }
        }
        EXPECT_TRUE(savedCursor) << "no frame drew the cursor's row first";
    }
}

namespace {

// An edit window on an 80x25 screen: frame, text in yellow on blue, a scroll bar on the right.
struct EditScreen {
    ScreenBuffer screen{80, 25};
    explicit EditScreen(unsigned seed) {
        std::mt19937 random(seed);
        screen.Fill({U'▒', 0x71});
        for (int y = 1; y < 24; ++y) {
            screen.Set(0, y, {U'║', 0x1F});
            for (int x = 1; x < 79; ++x)
                screen.Set(x, y, {' ', 0x1E});
            screen.Set(79, y, {U'▒', 0x31});
        }
        for (int x = 0; x < 80; ++x)
            for (int y : {1, 23})
                screen.Set(x, y, {U'═', 0x1F});
        Page(random);
    }
    /// Fills the text rows with lines of words; returns how many bytes of text they hold.
    int Page(std::mt19937& random) {
        int bytes = 0;
        for (int y = 2; y < 23; ++y) {
            const int length = 40 + static_cast<int>(random() % 35);
            for (int x = 1; x < 79; ++x) {
                const std::uint8_t ch = x > length ? ' ' : random() % 6 == 0 ? ' ' : 'a' + random() % 26;
                screen.Set(x, y, {ch, 0x1E});
            }
            bytes += length;
        }
        return bytes;
    }
};

struct Encoded {
    OutputEncoder encoder;
    ScreenBuffer front{80, 25};
    std::string Frame(ScreenBuffer& back, CursorState cursor) {
        std::string bytes;
        encoder.Frame(back, front, cursor, bytes);
        return bytes;
    }
};

bool HasSgr(const std::string& bytes) {
    return std::regex_search(bytes, std::regex("\x1b\\[[0-9;]*m"));
}

} // namespace

TEST(OutputEncoder, TypicalFramesAreShort) {
    // What a new page may cost beyond its text, per line: the move to the next line's start (5 bytes)
    // and erasing what the old line had beyond the new one's end (spaces where nothing erases).
    const std::pair<const char*, int> terminals[] = {{"xterm-256color", 8}, {"linux", 8}, {"screen", 13}};
    for (const auto& [name, perLine] : terminals) {
        SCOPED_TRACE(name);
        const TermEntry terminal = Load(name);
        EditScreen edit(7);
        Encoded encoded{OutputEncoder(terminal.caps, terminal.colors)};
        const CursorState at{20, 12, CursorShape::Insert};
        encoded.Frame(edit.screen, at);
        EXPECT_EQ(encoded.Frame(edit.screen, at), "") << "an unchanged screen sends nothing";

        // Characters typed mid-line: the rest of the line moves on by one each time.
        Cell* row = edit.screen.WriteRow(12);
        std::string typed;
        for (int x = 20; x < 22; ++x) {
            std::copy_backward(row + x, row + 77, row + 78);
            row[x] = {'X', 0x1E};
            typed = encoded.Frame(edit.screen, {x + 1, 12, CursorShape::Insert});
        }
        EXPECT_LE(typed.size(), 30u) << Shown(typed);
        EXPECT_FALSE(HasSgr(typed)) << "the colour is unchanged: " << Shown(typed);

        // With the column shown in the window's frame below: the line first, then the digit between
        // saving the cursor and restoring it, which also brings back the text's colour.
        std::copy_backward(row + 22, row + 77, row + 78);
        row[22] = {'Y', 0x1E};
        edit.screen.Set(10, 23, {'4', 0x1F});
        typed = encoded.Frame(edit.screen, {23, 12, CursorShape::Insert});
        EXPECT_LE(typed.size(), 36u) << Shown(typed);

        // The cursor moves on in the line, and to the next line.
        EXPECT_LE(encoded.Frame(edit.screen, {24, 12, CursorShape::Insert}).size(), 3u);
        EXPECT_LE(encoded.Frame(edit.screen, {24, 13, CursorShape::Insert}).size(), 3u);
        EXPECT_LE(encoded.Frame(edit.screen, {5, 3, CursorShape::Insert}).size(), 8u);

        // A new page of text costs little more than its text.
        std::mt19937 random(11);
        const int text = edit.Page(random);
        const std::string page = encoded.Frame(edit.screen, {5, 3, CursorShape::Insert});
        EXPECT_LE(page.size(), static_cast<std::size_t>(text + 21 * perLine)) << text << " bytes of text";
    }
}

TEST(OutputEncoder, AViewShiftedByAColumnIsDeletedAndInsertedDownItsRows) {
    // The cursor past the right edge of the window: its text moves a column to the left.
    const std::pair<const char*, int> terminals[] = {{"xterm-256color", 12}, {"linux", 11}, {"screen", 12}};
    for (const auto& [name, perRow] : terminals) {
        SCOPED_TRACE(name);
        const TermEntry terminal = Load(name);
        EditScreen edit(5);
        Encoded encoded{OutputEncoder(terminal.caps, terminal.colors)};
        encoded.Frame(edit.screen, {78, 12, CursorShape::Insert});
        Emulator emulator(80, 25);
        for (const bool left : {true, false}) {
            for (int y = 2; y < 23; ++y) {
                Cell* row = edit.screen.WriteRow(y);
                if (left) {
                    std::copy(row + 2, row + 79, row + 1);
                    row[78] = {'z', 0x1E};
                } else {
                    std::copy_backward(row + 1, row + 78, row + 79);
                    row[1] = {'a', 0x1E};
                }
            }
            const std::string bytes = encoded.Frame(edit.screen, {left ? 78 : 1, 12, CursorShape::Insert});
            EXPECT_LE(bytes.size(), static_cast<std::size_t>(21 * perRow + 30)) << Shown(bytes);
        }
        // Both shifts on a terminal that showed the window: it shows the window as drawn.
        encoded.encoder.Forget();
        EditScreen start(5);
        std::string bytes;
        encoded.encoder.Frame(start.screen, encoded.front, {78, 12, CursorShape::Insert}, bytes);
        for (const bool left : {true, false}) {
            for (int y = 2; y < 23; ++y) {
                Cell* row = start.screen.WriteRow(y);
                if (left) {
                    std::copy(row + 2, row + 79, row + 1);
                    row[78] = {'z', 0x1E};
                } else {
                    std::copy_backward(row + 1, row + 78, row + 79);
                    row[1] = {'a', 0x1E};
                }
            }
            encoded.encoder.Frame(start.screen, encoded.front, {left ? 78 : 1, 12, CursorShape::Insert},
                                  bytes);
        }
        emulator.Feed(bytes);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(emulator.At(x, y), Wanted(start.screen.At(x, y), terminal.colors))
                    << "cell " << x << "," << y;
    }
}

TEST(OutputEncoder, LinesScrolledByAFewAreMovedNotRedrawn) {
    for (const char* name : {"xterm-256color", "screen", "linux"}) {
        SCOPED_TRACE(name);
        const TermEntry terminal = Load(name);
        EditScreen edit(3);
        Encoded encoded{OutputEncoder(terminal.caps, terminal.colors)};
        encoded.Frame(edit.screen, {1, 22, CursorShape::Insert});
        // Down one line at the bottom of the window: the text moves up by a line, one new line.
        for (int y = 2; y < 22; ++y)
            std::copy(edit.screen.Row(y + 1), edit.screen.Row(y + 1) + 80, edit.screen.WriteRow(y));
        for (int x = 1; x < 79; ++x)
            edit.screen.Set(x, 22, {static_cast<std::uint8_t>(x < 30 ? 'q' : ' '), 0x1E});
        // The scroll and the new line, instead of twenty lines again.
        const std::string bytes = encoded.Frame(edit.screen, {1, 22, CursorShape::Insert});
        EXPECT_LE(bytes.size(), 160u) << Shown(bytes);
    }
}
