#pragma once
// The core tests' application on the shared test application, and a view that fills itself.
#include <string_view>

#include "platform/ui/core/TWindow.h"
#include "support/ui/TestApp.h"

namespace core_test {

/// A view that fills itself with one character in its owner's colour index 6 (normal text).
class Filler : public TView {
public:
    Filler(const TRect& bounds, std::uint8_t aCh) : TView(bounds), ch(aCh) {
        growMode = gfGrowHiX | gfGrowHiY;
    }
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, ch, MapColor(6), size.x);
        WriteLine(0, 0, size.x, size.y, b);
    }
    std::uint8_t ch;
};

/// The test application of the core tests: a small colour terminal, and windows with fillers.
struct CoreApp : ui_testing::TestApp<> {
    explicit CoreApp(int width = 30, int height = 10, term::ColorMode colors = term::ColorMode::Color)
        : TestApp(width, height, colors) {}

    /// A window on the desktop holding a filler of ch (no filler when ch is 0).
    TWindow* AddWindow(const TRect& bounds, std::string_view title, std::uint8_t ch = 0, short number = 0) {
        auto* w = new TWindow(bounds, title, number);
        if (ch != 0) {
            TRect inside = w->GetExtent();
            inside.Grow(-1, -1);
            w->Insert(new Filler(inside, ch));
        }
        w->options |= ofTileable;
        TProgram::DeskTop->Insert(w);
        return w;
    }
};

} // namespace core_test
