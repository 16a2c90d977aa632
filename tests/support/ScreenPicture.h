#pragma once
// Screens as text pictures: each row's glyphs followed by '|', so trailing blanks show.
//
//   EXPECT_TRUE(ScreenIs(terminal, 1, R"(
//   ╔═[■]══ BRIEF.TXT ══[↑]═╗|
//   ║Sehr geehrte ...        ║|
//   )"));
//
// A picture starts after its first newline; it covers as many rows as it has lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/HeadlessTerminal.h"

namespace testing_support {

/// The rows of a picture, which starts after its first newline.
std::vector<std::string> PictureLines(std::string_view picture);

/// The one comparison of pictures: success when actual and expected have the same rows; otherwise
/// both pictures and the first row that differs, counted from first, for what is compared
/// ("screen", "pane", an area).
testing::AssertionResult ComparePictures(std::string_view actual, std::string_view expected, int first,
                                         std::string_view what = "screen");

/// Rows first .. first + count - 1 (all rows from first when count is negative).
std::string Picture(const term::HeadlessTerminal& terminal, int first = 0, int count = -1);

/// Attributes as letters: each cell's attribute through marks, '?' for an attribute not in it.
std::string AttrPicture(const term::HeadlessTerminal& terminal, const std::map<std::uint8_t, char>& marks,
                        int first = 0, int count = -1);

/// Success when the rows from first on show the picture; otherwise both pictures and
/// the first row that differs.
testing::AssertionResult ScreenIs(const term::HeadlessTerminal& terminal, int first,
                                  std::string_view picture);

/// The same for attribute pictures.
testing::AssertionResult AttrsAre(const term::HeadlessTerminal& terminal,
                                  const std::map<std::uint8_t, char>& marks, int first,
                                  std::string_view picture);

/// The whole screen, for pasting into a test as its expectation.
void DumpScreen(const term::HeadlessTerminal& terminal);

} // namespace testing_support
