/*
 * Checks how the desktop arranges its windows and changes their front-to-back order. The arranging
 * tests call Tile and Cascade directly and compare bounds, while the order test sends commands
 * through the event loop and reads the titles from front to back. Windows come from AddWindow,
 * which marks them tileable and puts each new one in front of the earlier ones.
 */
#include "platform/ui/core/TDeskTop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace core_test;
using testing_support::ScreenIs;

namespace {

// The titles of the desktop's windows from front to back.
std::string ZOrder() {
    // First is the frontmost view and Next leads towards the back. The cast skips views that are
    // not windows, such as the background.
    std::string order;
    for (TView* p = TProgram::DeskTop->First(); p != nullptr; p = p->Next())
        if (auto* w = dynamic_cast<TWindow*>(p)) order += w->title;
    return order;
}

struct Arrangement {
    int windows;
    bool tile;
    TRect area;
    std::vector<TRect> expected; ///< the windows' bounds, backmost first
};

} // namespace

TEST(TDeskTop, TileAndCascadeArrangeTheVisibleTileableWindows) {
    const TRect whole(0, 0, 40, 24);
    const TRect start(3, 3, 23, 10);
    // Four tiles form two columns of 20 by 12, filled downwards before the next column starts.
    // Where the area is too small no window moves at all: three tiles do not fit into 2 rows, and
    // the third cascaded window in 17 by 7 would be left with 15 by 5.
    const Arrangement cases[] = {
        {1, true, whole, {whole}},
        {2, true, whole, {TRect(0, 0, 40, 12), TRect(0, 12, 40, 24)}},
        {3, true, whole, {TRect(0, 0, 40, 8), TRect(0, 8, 40, 16), TRect(0, 16, 40, 24)}},
        {4,
         true,
         whole,
         {TRect(0, 0, 20, 12), TRect(0, 12, 20, 24), TRect(20, 0, 40, 12), TRect(20, 12, 40, 24)}},
        {3, true, TRect(0, 0, 40, 2), {start, start, start}},
        {1, false, whole, {whole}},
        {2, false, whole, {whole, TRect(1, 1, 40, 24)}},
        {3, false, whole, {whole, TRect(1, 1, 40, 24), TRect(2, 2, 40, 24)}},
        {3, false, TRect(0, 0, 17, 7), {start, start, start}},
    };
    for (const auto& c : cases) {
        // Of the 26 rows the desktop gets 24, since one row above it and one below it are not part
        // of it.
        CoreApp t(40, 26);
        std::vector<TWindow*> windows;
        // Insertion order is back to front, which is why index i matches the expected list,
        // backmost first.
        for (int i = 0; i < c.windows; ++i)
            windows.push_back(t.AddWindow(start, std::string(1, 'A' + i)));
        if (c.tile)
            TProgram::DeskTop->Tile(c.area);
        else
            TProgram::DeskTop->Cascade(c.area);
        for (int i = 0; i < c.windows; ++i)
            EXPECT_EQ(windows[i]->GetBounds(), c.expected[i])
                << (c.tile ? "tile " : "cascade ") << c.windows << " window " << i;
    }
}

TEST(TDeskTop, HiddenAndUntileableWindowsAreLeftOut) {
    CoreApp t(40, 26);
    TWindow* hidden = t.AddWindow(TRect(3, 3, 23, 10), "H");
    hidden->Hide();
    TWindow* fixed = t.AddWindow(TRect(3, 3, 23, 10), "F");
    // AddWindow has set the flag, so it must be taken away again. The complement is an int, hence
    // the cast back to the width of options.
    fixed->options &= static_cast<std::uint16_t>(~ofTileable);
    TWindow* w = t.AddWindow(TRect(3, 3, 23, 10), "W");
    TProgram::DeskTop->Tile(TProgram::DeskTop->GetExtent());
    // As the only window taking part, it gets the whole desktop; a slot kept for either of the
    // others would make it smaller.
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 40, 24));
    EXPECT_EQ(hidden->GetBounds(), TRect(3, 3, 23, 10));
    EXPECT_EQ(fixed->GetBounds(), TRect(3, 3, 23, 10));
}

TEST(TDeskTop, NextBringsTheBackWindowForwardAndPrevSendsTheFrontOneBack) {
    CoreApp t;
    t.AddWindow(TRect(0, 0, 18, 6), "A");
    t.AddWindow(TRect(4, 1, 22, 7), "B");
    t.AddWindow(TRect(8, 2, 26, 8), "C");
    ASSERT_EQ(ZOrder(), "CBA");
    // Command only queues the event; the order changes when Run works through the queue.
    t.Command(cmNext);
    t.Run();
    EXPECT_EQ(ZOrder(), "ACB");
    t.Command(cmNext);
    t.Run();
    EXPECT_EQ(ZOrder(), "BAC");
    t.Command(cmPrev);
    t.Run();
    EXPECT_EQ(ZOrder(), "ACB");
    EXPECT_EQ(static_cast<TWindow*>(TProgram::DeskTop->current)->title, "A");
    // The new front window is drawn active, over the others.
    EXPECT_TRUE(ScreenIs(t.terminal, 1, "\n╔═[■]══ A ═══[↑]═╗░░░░░░░░░░░░|\n"));
}
