#include "platform/term/CursorMotion.h"

namespace term {
namespace {

// Relative motion by repeating a one-step string is tried up to this many steps.
constexpr int MaxRepeat = 8;

CursorMotion::Way Single(CursorMotion::Step step, int size) {
    CursorMotion::Way way;
    way.steps[0] = step;
    way.count = 1;
    way.size = size;
    return way;
}

CursorMotion::Way Nothing() {
    CursorMotion::Way way;
    way.size = 0;
    return way;
}

CursorMotion::Way Then(const CursorMotion::Way& first, const CursorMotion::Way& second) {
    CursorMotion::Way way = first;
    for (int i = 0; i < second.count; ++i)
        way.steps[static_cast<std::size_t>(way.count++)] = second.steps[static_cast<std::size_t>(i)];
    way.size += second.size;
    return way;
}

void Consider(CursorMotion::Way& current, const CursorMotion::Way& option) {
    if (option.size >= 0 && (current.size < 0 || option.size < current.size)) current = option;
}

} // namespace

CursorMotion::CursorMotion(const TerminalCapabilities& caps)
    : cr_(caps.cr), cuf1_(caps.cuf1), cub1_(caps.cub1), cud1_(caps.cud1), cuu1_(caps.cuu1), cup_(caps.cup),
      hpa_(caps.hpa), vpa_(caps.vpa), cuf_(caps.cuf), cub_(caps.cub), cud_(caps.cud), cuu_(caps.cuu) {}

// The shorter of one string repeated and one with a count.
CursorMotion::Way CursorMotion::Repeated(const std::string& one, const ParamCapability& many,
                                         int count) const {
    Way best;
    if (!one.empty() && count <= MaxRepeat)
        best = Single({&one, nullptr, count, 0}, static_cast<int>(one.size()) * count);
    if (!many.Empty()) Consider(best, Single({nullptr, &many, count, 0}, many.Size(count)));
    return best;
}

CursorMotion::Way CursorMotion::Plan(int fromX, int fromY, int x, int y) const {
    if (fromX == x && fromY == y) return Nothing();
    Way best = Single({nullptr, &cup_, y, x}, cup_.Size(y, x));
    if (fromY < 0) return best;
    // Across: absolute, from the line start, or relative; past the last column only absolute.
    Way across = fromX == x ? Nothing() : Way{};
    if (!hpa_.Empty()) Consider(across, Single({nullptr, &hpa_, x, 0}, hpa_.Size(x)));
    if (!cr_.empty()) {
        const Way right = x == 0 ? Nothing() : Repeated(cuf1_, cuf_, x);
        if (right.size >= 0)
            Consider(across, Then(Single({&cr_, nullptr, 1, 0}, static_cast<int>(cr_.size())), right));
    }
    if (fromX >= 0 && x > fromX) Consider(across, Repeated(cuf1_, cuf_, x - fromX));
    if (fromX >= 0 && x < fromX) Consider(across, Repeated(cub1_, cub_, fromX - x));
    Way down = fromY == y ? Nothing() : Way{};
    if (!vpa_.Empty() && fromY != y) Consider(down, Single({nullptr, &vpa_, y, 0}, vpa_.Size(y)));
    if (y > fromY) Consider(down, Repeated(cud1_, cud_, y - fromY));
    if (y < fromY) Consider(down, Repeated(cuu1_, cuu_, fromY - y));
    // Across first: it also leaves the place past the last column, from which moving down is unsure.
    if (across.size >= 0 && down.size >= 0 && across.size + down.size < best.size) best = Then(across, down);
    return best;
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
