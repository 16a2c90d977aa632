/*
 * Renders rows of a headless terminal as text and compares them with a picture written in the
 * test. ScreenIs and AttrsAre take the number of rows from the expected picture, render that many
 * from the given row on and leave the comparison to ComparePictures. Both sides are split by
 * PictureLines, so they follow the same rules for line ends.
 */
#include "support/ScreenPicture.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

namespace testing_support {
namespace {

// A negative count means down to the last row: height 25 and first 20 give 5.
int RowCount(const term::HeadlessTerminal& terminal, int first, int count) {
    return count < 0 ? terminal.Height() - first : count;
}

} // namespace

// A raw literal starts with a line break, which is dropped, and a final one adds no empty line:
// "\na|\nb|\n" gives "a|" and "b|".
std::vector<std::string> PictureLines(std::string_view picture) {
    if (!picture.empty() && picture.front() == '\n') picture.remove_prefix(1);
    std::vector<std::string> lines;
    while (!picture.empty()) {
        auto end = picture.find('\n');
        lines.emplace_back(picture.substr(0, end));
        if (end == std::string_view::npos) break;
        picture.remove_prefix(end + 1);
    }
    return lines;
}

testing::AssertionResult ComparePictures(std::string_view actual, std::string_view expected, int first,
                                         std::string_view what) {
    const std::vector<std::string> want = PictureLines(expected);
    const std::vector<std::string> got = PictureLines(actual);
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        // The sizes are tested before the lines are indexed; a row that only one side has counts
        // as a difference.
        if (i >= want.size() || i >= got.size() || want[i] != got[i]) {
            std::ostringstream out;
            out << what << " differs first at row " << first + static_cast<int>(i) << "\nexpected:\n";
            for (const auto& line : want)
                out << line << '\n';
            out << "actual:\n";
            for (const auto& line : got)
                out << line << '\n';
            return testing::AssertionFailure() << out.str();
        }
    }
    return testing::AssertionSuccess();
}

std::string Picture(const term::HeadlessTerminal& terminal, int first, int count) {
    std::string out;
    // The closing bar keeps blanks at the end of a row visible and part of the comparison.
    for (int y = first; y < first + RowCount(terminal, first, count); ++y)
        out += terminal.Row(y) + "|\n";
    return out;
}

std::string AttrPicture(const term::HeadlessTerminal& terminal, const std::map<std::uint8_t, char>& marks,
                        int first, int count) {
    std::string out;
    for (int y = first; y < first + RowCount(terminal, first, count); ++y) {
        for (int x = 0; x < terminal.Width(); ++x) {
            auto it = marks.find(terminal.AttrAt(x, y));
            // An attribute without a mark shows as '?', so an unexpected colour stands out instead
            // of being left out.
            out += it == marks.end() ? '?' : it->second;
        }
        out += "|\n";
    }
    return out;
}

testing::AssertionResult ScreenIs(const term::HeadlessTerminal& terminal, int first,
                                  std::string_view picture) {
    // Rows below the picture are not looked at, so a test can check just a part of the screen.
    int rows = static_cast<int>(PictureLines(picture).size());
    return ComparePictures(Picture(terminal, first, rows), picture, first);
}

testing::AssertionResult AttrsAre(const term::HeadlessTerminal& terminal,
                                  const std::map<std::uint8_t, char>& marks, int first,
                                  std::string_view picture) {
    int rows = static_cast<int>(PictureLines(picture).size());
    return ComparePictures(AttrPicture(terminal, marks, first, rows), picture, first, "attributes");
}

void DumpScreen(const term::HeadlessTerminal& terminal) {
    std::cout << Picture(terminal);
}

} // namespace testing_support
