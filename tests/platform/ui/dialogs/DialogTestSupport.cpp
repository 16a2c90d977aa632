/*
 * Turns a rectangle of the terminal into text, so that a dialog can be compared with a picture
 * drawn in the test source. AreaIs renders the area through AreaPicture and reports both pictures
 * when they differ, and Filled builds the expected picture of a uniform area.
 */
#include "DialogTestSupport.h"

#include "platform/term/Cp437.h"

namespace dialog_test {

// The lower right corner is exclusive. Each row ends in a bar, so trailing blanks count in a
// comparison.
std::string AreaPicture(const term::HeadlessTerminal& terminal, const TRect& area) {
    std::string out;
    for (int y = area.a.y; y < area.b.y; ++y) {
        for (int x = area.a.x; x < area.b.x; ++x)
            term::AppendUtf8(out, term::Cp437ToUnicode(terminal.CharAt(x, y)));
        out += "|\n";
    }
    return out;
}

// The glyph is a string because one character may take several bytes in UTF-8. The result begins
// with the line break that AreaIs drops.
std::string Filled(int width, int height, std::string_view glyph) {
    std::string out = "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out += glyph;
        out += "|\n";
    }
    return out;
}

testing::AssertionResult AreaIs(const term::HeadlessTerminal& terminal, const TRect& area,
                                std::string_view picture) {
    // Drops a single line break, so a raw string can start its picture on a line of its own.
    if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
    std::string actual = AreaPicture(terminal, area);
    if (actual == picture) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "area (" << area.a.x << "," << area.a.y << ")-(" << area.b.x << ","
                                       << area.b.y << ") differs\nexpected:\n"
                                       << picture << "actual:\n"
                                       << actual;
}

} // namespace dialog_test
