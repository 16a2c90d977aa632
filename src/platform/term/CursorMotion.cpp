#include "platform/term/CursorMotion.h"

namespace term {
namespace {

// Relative motion by repeating a one-step string is tried up to this many steps.
constexpr int MaxRepeat = 8;

} // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& caps)
    : cr_(caps.cr), cuf1_(caps.cuf1), cub1_(caps.cub1), cud1_(caps.cud1), cuu1_(caps.cuu1), cup_(caps.cup),
      hpa_(caps.hpa), vpa_(caps.vpa), cuf_(caps.cuf), cub_(caps.cub), cud_(caps.cud), cuu_(caps.cuu) {}

// The shorter of one string repeated and one with a count.
CursorMotion::Sized CursorMotion::Repeated(const std::string& one, const ParamCapability& many,
                                           int count) const {
    Sized best;
    if (!one.empty() && count <= MaxRepeat)
        best = {{&one, nullptr, count, 0}, static_cast<int>(one.size()) * count};
    if (!many.Empty()) {
        const int size = many.Size(count);
        if (best.size < 0 || size < best.size) best = {{nullptr, &many, count, 0}, size};
    }
    return best;
}

CursorMotion::Way CursorMotion::Plan(int fromX, int fromY, int x, int y) const {
    Way way;
    auto add = [&way](const Sized& sized) {
        if (sized.size > 0) way.steps[static_cast<std::size_t>(way.count++)] = sized.step;
    };
    auto consider = [](Sized& current, const Sized& option) {
        if (option.size >= 0 && (current.size < 0 || option.size < current.size)) current = option;
    };
    if (fromX == x && fromY == y) {
        way.size = 0;
        return way;
    }
    const Sized absolute{{nullptr, &cup_, y, x}, cup_.Size(y, x)};
    // Across: absolute, from the line start, or relative; past the last column only absolute.
    Sized across{{}, fromX == x ? 0 : -1};
    Sized right; // after a carriage return, when that is the shortest way across
    if (fromY >= 0) {
        if (!hpa_.Empty()) consider(across, {{nullptr, &hpa_, x, 0}, hpa_.Size(x)});
        if (!cr_.empty()) {
            const Sized steps = x == 0 ? Sized{{}, 0} : Repeated(cuf1_, cuf_, x);
            const int size = static_cast<int>(cr_.size()) + steps.size;
            if (steps.size >= 0 && (across.size < 0 || size < across.size)) {
                across = {{&cr_, nullptr, 1, 0}, size};
                right = steps;
            }
        }
        if (fromX >= 0 && x > fromX) consider(across, Repeated(cuf1_, cuf_, x - fromX));
        if (fromX >= 0 && x < fromX) consider(across, Repeated(cub1_, cub_, fromX - x));
        if (across.step.fixed != &cr_) right = {};
    }
    Sized down{{}, fromY == y ? 0 : -1};
    if (fromY >= 0) {
        if (!vpa_.Empty() && fromY != y) consider(down, {{nullptr, &vpa_, y, 0}, vpa_.Size(y)});
        if (y > fromY) consider(down, Repeated(cud1_, cud_, y - fromY));
        if (y < fromY) consider(down, Repeated(cuu1_, cuu_, fromY - y));
    }
    // Across first: it also leaves the place past the last column, from which moving down is unsure.
    if (fromY >= 0 && across.size >= 0 && down.size >= 0 && across.size + down.size < absolute.size) {
        way.size = across.size + down.size;
        if (across.step.fixed == &cr_) {
            way.steps[static_cast<std::size_t>(way.count++)] = across.step;
            add(right);
        } else {
            add(across);
        }
        add(down);
        return way;
    }
    way.size = absolute.size;
    way.steps[0] = absolute.step;
    way.count = 1;
    return way;
}

void CursorMotion::Append(const Way& way, std::string& out) {
    for (int i = 0; i < way.count; ++i) {
        const Step& step = way.steps[static_cast<std::size_t>(i)];
        if (step.fixed != nullptr)
            for (int n = 0; n < step.a; ++n)
                out += *step.fixed;
        else
            step.counted->Append(out, step.a, step.b);
    }
}

} // namespace term
