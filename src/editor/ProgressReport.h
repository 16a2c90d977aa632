#pragma once
// Telling how far a long operation over a text has come, through the editor's request hook.
#include <chrono>
#include <cstdint>

/// Asks dialog (edReplaceProgress, edLoadProgress, edSaveProgress) with a TProgressInfo once the
/// operation has run half a second, then about ten times a second, and once more when it ends.
class ProgressReport {
public:
    explicit ProgressReport(int dialog) : dialog_(dialog) {}
    ~ProgressReport() { Finish(); }
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    /// Reports done of total when it is time to; false once the user asked to stop.
    bool Going(std::uint64_t done, std::uint64_t total);
    /// The operation has ended: a note shown goes.
    void Finish();

private:
    int dialog_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point next_ = start_ + std::chrono::milliseconds(500);
    bool shown_ = false;
};
