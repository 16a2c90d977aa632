#pragma once
// The shortest bytes that take a terminal's cursor from one place to another: absolute, by column or
// row alone, from the line start, or by steps. The ways are weighed by their length before any byte
// of them is made, and only the shortest is written out.
#include <array>
#include <string>

#include "platform/term/TerminalCapabilities.h"

namespace term {

class CursorMotion {
public:
    explicit CursorMotion(const TerminalCapabilities& caps);

    /// One capability of a way: a fixed string written a times, or one filled in with a and b.
    struct Step {
        const std::string* fixed = nullptr;
        const ParamCapability* counted = nullptr;
        int a = 0;
        int b = 0;
    };
    /// A way to go: up to three steps, across before down, and how many bytes they take
    /// (size < 0 when there is none).
    struct Way {
        std::array<Step, 3> steps{};
        int count = 0;
        int size = -1;
    };

    /// The shortest way from (fromX, fromY) to (x, y). fromY < 0: the place is unknown;
    /// fromX < 0: the cursor stands past the last column, and only absolute columns are sure.
    Way Plan(int fromX, int fromY, int x, int y) const;
    static void Append(const Way& way, std::string& out);

private:
    /// One step and its size; size < 0 when there is none, 0 when none is needed.
    struct Sized {
        Step step;
        int size = -1;
    };
    Sized Repeated(const std::string& one, const ParamCapability& many, int count) const;

    std::string cr_, cuf1_, cub1_, cud1_, cuu1_;
    ParamCapability cup_, hpa_, vpa_, cuf_, cub_, cud_, cuu_;
};

} // namespace term
