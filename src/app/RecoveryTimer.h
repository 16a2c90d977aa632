#pragma once
// When the editors' recovery copies are brought up to date: at most 2 s after the first input that
// may have changed a text, or after 300 keys, whichever comes first. Input is only counted; the
// copies are written while the program waits, so typing costs no write per key.
#include <cstdint>

struct TEvent;

class RecoveryTimer {
public:
    /// Time from a change to its copy, at most.
    static constexpr std::uint64_t DelayMs = 2000;
    /// Keys after which the copies are written even while typing goes on.
    static constexpr int KeysBetweenCopies = 300;

    /// Notes input at nowMs that may change a text (keys, pastes, commands, mouse presses).
    void Note(const TEvent& event, std::uint64_t nowMs);
    /// How long the program may wait before the copies are due; negative while none are.
    int WaitMs(std::uint64_t nowMs) const;
    /// Writes every changed editor's recovery copy when they are due.
    void KeepCopiesWhenDue(std::uint64_t nowMs);

private:
    bool pending_ = false;
    std::uint64_t dueMs_ = 0;
    int keys_ = 0;
};

/// Brings the recovery copy of every editor window on the desk top up to date.
void KeepRecoveryCopies();
