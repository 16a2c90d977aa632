#include "platform/ui/help/THelpWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/help/THelpViewer.h"
#include "support/ui/TestApp.h"

using namespace ui_testing;

namespace {

// The standard palette and the help window's eight entries after it.
class HelpApp : public TApplication {
public:
    using TApplication::TApplication;
    TPalette& GetPalette() const override {
        static TPalette palette(std::string(cpAppColor) + std::string("\x37\x3F\x3A\x13\x13\x30\x3E\x1E", 8));
        return palette;
    }
};

constexpr std::uint8_t TextAttr = 0x30, LinkAttr = 0x3E, ChosenAttr = 0x1E;

// Context 8: an index with three references; 45 and 48 lead back; 99 has lines to scroll.
std::unique_ptr<THelpFile> SampleFile() {
    std::vector<THelpTopic> topics{
        {"Editor", {"Siehe Suchen, Ersetzen", "und Fehlt."}, {{0, 6, 6, 45}, {0, 14, 8, 48}, {1, 4, 5, 7}}},
        {"Suchen", {"Sucht Text. Zum Editor."}, {{0, 16, 6, 8}}},
        {"Ersetzen", {"Ersetzt Text."}, {}},
        {"Lang", {}, {}},
    };
    for (int i = 1; i <= 30; ++i)
        topics[3].lines.push_back("Zeile " + std::to_string(i));
    topics[3].lines.push_back("Ganz unten: Editor");
    topics[3].crossRefs.push_back({30, 12, 6, 8});
    auto file = std::make_unique<THelpFile>();
    EXPECT_EQ(file->Load(WriteHelpFile(topics, {{8, 0}, {45, 1}, {48, 2}, {99, 3}})), HelpFileError::None);
    return file;
}

// A help window on a 70 x 20 screen: the window covers columns 2 to 67 and rows 1 to 18.
struct HelpWindowTest : testing::Test {
    TestApp<HelpApp> t{70, 20, term::ColorMode::Color};
    std::unique_ptr<THelpWindow> owned; // ExecView leaves the window to its caller
    THelpWindow* window = nullptr;

    std::uint16_t Run(std::uint16_t context) {
        owned = std::make_unique<THelpWindow>(SampleFile(), context);
        window = owned.get();
        return t.Exec(window);
    }
    // The first rows of the page inside the frame.
    testing::AssertionResult PageIs(std::string_view picture, int rows = 3) {
        return AreaIs(t.terminal, TRect(3, 2, 30, 2 + rows), picture);
    }
};

} // namespace

TEST_F(HelpWindowTest, ShowsTheTopicInItsColours) {
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(2, 1, 68, 2),
                           "\n╔═[■]════════════════════════ Hilfe ═════════════════════════[↑]═╗|\n"));
        EXPECT_TRUE(PageIs(R"(
 Editor                    |
                           |
 Siehe Suchen, Ersetzen    |
 und Fehlt.                |
)",
                           4));
        // The first reference is selected from the start.
        EXPECT_EQ(t.terminal.AttrAt(3, 4), TextAttr);
        EXPECT_EQ(t.terminal.AttrAt(10, 4), ChosenAttr);
        EXPECT_EQ(t.terminal.AttrAt(15, 4), ChosenAttr);
        EXPECT_EQ(t.terminal.AttrAt(16, 4), TextAttr);
        EXPECT_EQ(t.terminal.AttrAt(18, 4), LinkAttr);
        EXPECT_EQ(t.terminal.AttrAt(8, 5), LinkAttr);
    });
    t.Keys("<Esc>");
    EXPECT_EQ(Run(8), cmCancel);
}

// Tab and Shift-Tab step round the references; Enter follows one, Backspace and Alt-F1 go back
// to where the page was.
TEST_F(HelpWindowTest, FollowsReferencesAndGoesBack) {
    auto selected = [&] { return window->viewer->Selected(); };
    auto context = [&] { return window->viewer->Context(); };
    t.Keys("<Tab>");
    t.Then([&] {
        EXPECT_EQ(selected(), 1);
        EXPECT_EQ(t.terminal.AttrAt(18, 4), ChosenAttr);
        EXPECT_EQ(t.terminal.AttrAt(10, 4), LinkAttr);
    });
    t.Keys("<Tab><Tab>");
    t.Then([&] { EXPECT_EQ(selected(), 0); });
    t.Keys("<Shift-Tab><Enter>");
    t.Then([&] {
        EXPECT_EQ(context(), 7);
        EXPECT_TRUE(AreaIs(t.terminal, TRect(3, 2, 35, 3), "\n Zur Zeit keine Hilfe verfügbar!|\n"));
    });
    t.Keys("<BS>");
    t.Then([&] {
        EXPECT_EQ(context(), 8);
        EXPECT_EQ(selected(), 2);
    });
    t.Keys("<Shift-Tab><Enter>");
    t.Then([&] {
        EXPECT_TRUE(PageIs(R"(
 Ersetzen                  |
                           |
 Ersetzt Text.             |
)"));
        EXPECT_EQ(selected(), -1);
    });
    // Enter without a reference changes nothing.
    t.Keys("<Enter><Alt-F1>");
    t.Then([&] { EXPECT_EQ(context(), 8); });
    // With no topic left to go back to, the page stays.
    t.Keys("<Alt-F1>");
    t.Then([&] { EXPECT_EQ(context(), 8); });
    t.Keys("<Esc>");
    Run(8);
}

TEST_F(HelpWindowTest, ContextWithoutTopic) {
    t.Then([&] {
        EXPECT_TRUE(AreaIs(t.terminal, TRect(3, 2, 35, 4), R"(
 Zur Zeit keine Hilfe verfügbar!|
                                |
)"));
    });
    t.Keys("<Tab><Enter><Esc>");
    Run(0);
    EXPECT_EQ(window->viewer->Context(), 0);
}

// A reference below the page scrolls into view when it is selected; a double click follows one.
TEST_F(HelpWindowTest, SelectedReferenceScrollsIntoView) {
    t.Keys("<Tab>");
    t.Then([&] {
        // 33 lines on a page of 16: the last line is the bottom one.
        EXPECT_TRUE(AreaIs(t.terminal, TRect(3, 17, 30, 18), "\n Ganz unten: Editor        |\n"));
        EXPECT_EQ(t.terminal.AttrAt(16, 17), ChosenAttr);
    });
    t.DoubleClick(16, 17);
    t.Then([&] { EXPECT_EQ(window->viewer->Context(), 8); });
    t.Keys("<BS>");
    t.Then(
        [&] { EXPECT_TRUE(AreaIs(t.terminal, TRect(3, 17, 30, 18), "\n Ganz unten: Editor        |\n")); });
    t.Keys("<Esc>");
    Run(99);
}
