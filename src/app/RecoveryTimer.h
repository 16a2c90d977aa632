#pragma once
// When the editors' recovery copies are brought up to date: at most 2 s after the first input that
// may have changed a text, or after 300 keys, whichever comes first; for texts over 8 MiB as much
// longer as they are larger, so that writing a copy never takes more than a small share of the
// time (a 200 MB log is copied every 50 s). Input is only counted; the copies are written while
// the program waits, so typing costs no write per key.
//
// A copy written is safe from the program's end at once; it is put on the disk (fdatasync, and the
// folder's fsync for its name) once the input has rested for 2 s, and at the latest 30 s after the
// first copy not yet there: typing without a pause costs a disk flush every 30 s rather than every
// 2 s (the flushes took an eighth of the program's time per typed key).
#include <cstdint>

struct TEvent;

class RecoveryTimer {
public:
    /// Time from a change to its copy, at most.
    static constexpr std::uint64_t DelayMs = 2000;
    /// Keys after which the copies are written even while typing goes on.
    static constexpr int KeysBetweenCopies = 300;
    /// Text bytes that the times above are for; a larger text stretches them.
    static constexpr std::uint64_t BytesPerDelay = 8 << 20;
    /// Time from a copy to its flush, at most, while copies follow each other.
    static constexpr std::uint64_t MaxUnflushedMs = 30000;

    /// Notes input at nowMs that may change a text (keys, pastes, commands, mouse presses).
    void Note(const TEvent& event, std::uint64_t nowMs);
    /// How long the program may wait before the copies are due; negative while none are.
    int WaitMs(std::uint64_t nowMs) const;
    /// Writes every changed editor's recovery copy when they are due, and flushes them when that is.
    void KeepCopiesWhenDue(std::uint64_t nowMs);

private:
    bool pending_ = false;
    std::uint64_t dueMs_ = 0;
    int keys_ = 0;
    std::uint64_t stretch_ = 1; ///< the largest text over BytesPerDelay, at least 1
    std::uint64_t lastInputMs_ = 0;
    bool unflushed_ = false; ///< copies were written since the last flush
    std::uint64_t firstUnflushedMs_ = 0;

    // When the copies written are to be flushed.
    std::uint64_t FlushDueMs() const;
};
