#pragma once
// The changes of one editor's text, step by step, for undo as far back as the text was loaded, and redo.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

/// One stretch of the text replaced: at `at` the text held `removed` and now holds `inserted`. The
/// changes of one run of typing or deleting touch each other and merge into one run.
struct UndoRun {
    unsigned at = 0;
    std::string removed;
    std::string inserted;
    unsigned cursorBefore = 0; ///< the cursor before the run's first change
    unsigned cursorAfter = 0;  ///< the cursor after its last change
};

/// What one Undo or Redo takes back or does again: runs in the order they were made.
struct UndoStep {
    std::vector<UndoRun> runs;
};

/// The undo and redo steps of one text. A run ends when the cursor moves (EndRun); a step ends with
/// its run, unless a group (BeginGroup ... EndGroup) holds several runs, or NewStep ends it early.
/// The steps keep at most Limit bytes: the oldest go first, and Dropped() tells when that happened.
class UndoHistory {
public:
    static constexpr std::size_t Limit = 32u << 20;

    /// Records that the text at `at` was `removed` and is now `inserted`; drops the redo steps.
    void Record(unsigned at, std::string_view removed, std::string_view inserted, unsigned cursorBefore,
                unsigned cursorAfter);
    /// The cursor moved: the next change starts a new run (and, outside a group, a new step).
    void EndRun();
    /// The next change starts a new step.
    void NewStep();
    /// Starts a group; cursor: where the cursor stands before it (its step goes back there).
    void BeginGroup(unsigned cursor);
    void EndGroup();
    /// Forgets every step (the text was loaded).
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    /// The newest step, taken off the undo steps; call Undone with it once it is taken back.
    UndoStep TakeUndo();
    UndoStep TakeRedo();
    void Undone(UndoStep step);
    void Redone(UndoStep step);
    /// The runs made since the cursor last moved were taken back by the text itself: they become one
    /// redo step.
    void OpenRunsUndone();
    /// True once after the first time old steps were dropped for room.
    bool TakeDroppedNote();

private:
    static std::size_t SizeOf(const UndoStep& step);
    void Merge(UndoRun& run, unsigned at, std::string_view removed, std::string_view inserted) const;
    void Forget(std::deque<UndoStep>& steps, bool oldest);
    void KeepLimit();

    std::deque<UndoStep> undo_;
    std::deque<UndoStep> redo_;
    std::size_t bytes_ = 0;    ///< bytes held by undo_ and redo_
    std::size_t openRuns_ = 0; ///< runs recorded since the cursor last moved
    bool openLost_ = false;    ///< some of them were too large to keep
    bool newStep_ = true;
    bool lost_ = false; ///< the open step outgrew the limit: the rest of it is not kept
    int group_ = 0;
    unsigned groupCursor_ = 0;
    bool dropped_ = false;
    bool noted_ = false;
};

/// False when VLM_UNDO=1 asks for the one-step undo alone.
bool UndoHistoryWanted();
