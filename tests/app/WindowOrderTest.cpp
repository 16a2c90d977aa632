// Windows sent to the back or brought to the front: what the screen shows is what a full redraw
// shows, shadows included.
#include <gtest/gtest.h>

#include <string>

#include "app/AppScenario.h"
#include "platform/ui/core/TProgram.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// Every cell with its attribute, so a missing shadow shows.
std::string Cells(const term::HeadlessTerminal& terminal) {
    std::string cells;
    // Each cell adds two bytes, row by row, so byte i belongs to cell i / 2, and the failure
    // message below counts back from that. At a width of 80, byte 325 lies in cell 162, which is
    // column 2 of row 2.
    for (int y = 0; y < terminal.Height(); ++y)
        for (int x = 0; x < terminal.Width(); ++x) {
            cells += static_cast<char>(terminal.CharAt(x, y));
            cells += static_cast<char>(terminal.AttrAt(x, y));
        }
    return cells;
}

TEST(WindowOrder, SendingAWindowToTheBackLeavesTheScreenAsAFullRedrawWould) {
    TempDir dir;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"})
        dir.Write(name, std::string(name) + "\r\n");
    for (const char* keys :
         {"<Shift-F5><Shift-F6>", "<Shift-F6>", "<Alt-F5><Shift-F6><Shift-F6>", "<F6><F6>"}) {
        SCOPED_TRACE(keys);
        term::HeadlessTerminal terminal;
        std::string shown;
        Type(terminal, keys);
        terminal.PushCallback([&] {
            // Taken before Redraw, which would paint over whatever the window moves left behind.
            shown = Cells(terminal);
            TProgram::Application->Redraw();
            TProgram::Application->UpdateScreen();
            const std::string redrawn = Cells(terminal);
            std::size_t differs = 0;
            // Ends at shown.size() when both strings agree, which is what the check below expects.
            // The size of shown bounds both strings, as the terminal keeps its size between the
            // two calls.
            while (differs < shown.size() && shown[differs] == redrawn[differs])
                ++differs;
            EXPECT_EQ(differs, shown.size()) << "first cell that differs: " << differs / 2 % terminal.Width()
                                             << "," << differs / 2 / terminal.Width() << "\n"
                                             << Picture(terminal);
        });
        Type(terminal, "<Alt-X>");
        // Keys and callback are only queued until here, and the callback writes to shown by
        // reference, so both must live until RunApp returns.
        EXPECT_EQ(RunApp({"A.TXT", "B.TXT", "C.TXT", "D.TXT"}, terminal, dir.Path()).exitCode, 0);
    }
}

} // namespace
