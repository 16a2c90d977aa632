#pragma once
// One source of time for double clicks, auto-repeat and the Esc timeout.
#include <cstdint>

namespace term {

class Clock {
public:
    virtual ~Clock() = default;
    /// Milliseconds since an arbitrary start; never goes backwards.
    virtual std::uint64_t NowMs() const = 0;
};

/// The host's monotonic clock.
class SteadyClock final : public Clock {
public:
    std::uint64_t NowMs() const override;
};

/// A clock that moves only when told to; the headless terminal drives it.
class VirtualClock final : public Clock {
public:
    std::uint64_t NowMs() const override { return now_; }
    void Advance(std::uint64_t ms) { now_ += ms; }

private:
    std::uint64_t now_ = 1'000'000;
};

} // namespace term
