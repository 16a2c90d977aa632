// Tiling and cascading three edit windows on a real 80 x 25 terminal.
#include <gtest/gtest.h>

#include "e2e/TmuxSession.h"
#include "platform/text/Cp437.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

// Both pictures cover rows 1 to 23 and leave rows 0 and 24 of the screen uncompared. The program
// is not asked to quit: the session's destructor kills it.
TEST(WindowsE2E, TileThenCascadeThreeWindows) {
    // Declared before tmux and so destroyed after it: the server is killed before the folder goes.
    TempDir dir;
    const auto inDir = [&](std::string_view picture) { return TmuxSession::InFolder(picture, dir.Path()); };
    // The files hold CP437 bytes while the pane is read as UTF-8, so the umlauts also check the
    // conversion on the way to the screen: ü is one byte here and two in the picture.
    dir.Write("BRIEF.TXT", text::Utf8ToCp437("Grüße aus Köln\r\n"));
    dir.Write("NOTIZ.TXT", text::Utf8ToCp437("Brötchen holen\r\n"));
    dir.Write("LISTE.TXT", text::Utf8ToCp437("Äpfel, Öl, Süßes\r\n"));
    TmuxSession tmux({"BRIEF.TXT", "NOTIZ.TXT", "LISTE.TXT"}, dir.Path());
    // Without this wait the keys could arrive before the program is ready for them. A failure
    // stops the test, as the pictures below would tell nothing more.
    ASSERT_TRUE(tmux.WaitFor("LISTE.TXT"));

    tmux.Type("<Shift-F5>");
    // 23 rows among three windows leave a remainder of 2: the first window gets 7 rows and the
    // other two 8 each. They stand in the order of the arguments, and the last one, LISTE.TXT, is
    // active, with the double frame and the scroll bars.
    EXPECT_TRUE(tmux.WaitForPicture(1, inDir(R"(
┌──────────────────── C:\tmp\velumar-test-XXXXXX\BRIEF.TXT ────────────────────┐|
│Grüße aus Köln                                                                │|
│                                                                              │|
│                                                                              │|
│                                                                              │|
│                                                                              │|
└──────────────────────────────────────────────────────────────────────────────┘|
┌──────────────────── C:\tmp\velumar-test-XXXXXX\NOTIZ.TXT ────────────────────┐|
│Brötchen holen                                                                │|
│                                                                              │|
│                                                                              │|
│                                                                              │|
│                                                                              │|
│                                                                              │|
└──────────────────────────────────────────────────────────────────────────────┘|
╔═[■]════════════════ C:\tmp\velumar-test-XXXXXX\LISTE.TXT ════════════════[↑]═╗|
║Äpfel, Öl, Süßes                                                              ▲|
║                                                                              ▓|
║                                                                              ▓|
║                                                                              ▓|
║                                                                              ▓|
║                                                                              ▼|
╚══════ 1:1 ══════◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘|
)")));

    // Starts from the tiled layout, so the cascade also has to replace the sizes set by the
    // tiling.
    tmux.Type("<Alt-F5>");
    // Each window starts one row and one column further in than the one before, and all three
    // share the bottom right corner: 80 x 23, 79 x 22 and 78 x 21. Of the covered ones only the
    // top row and the left edge stay visible, hence the └└ in front of the last row.
    EXPECT_TRUE(tmux.WaitForPicture(1, inDir(R"(
┌──────────────────── C:\tmp\velumar-test-XXXXXX\BRIEF.TXT ────────────────────┐|
│┌─────────────────── C:\tmp\velumar-test-XXXXXX\NOTIZ.TXT ────────────────────┐|
││╔═[■]═══════════════ C:\tmp\velumar-test-XXXXXX\LISTE.TXT ═══════════════[↑]═╗|
││║Äpfel, Öl, Süßes                                                            ▲|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▓|
││║                                                                            ▼|
└└╚══════ 1:1 ══════◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘|
)")));
}

} // namespace
