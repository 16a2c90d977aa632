/*
 * Keeps changes as steps of runs on an undo and a redo stack that share one byte count, bytes_.
 * Record merges a change into the open run, or starts a run or a step as newStep_, openRuns_ and
 * the group depth tell. To undo, the caller takes a step with TakeUndo, reverses it in the text
 * and hands it to Undone; redo mirrors this with TakeRedo and Redone. A change too large to keep
 * empties the undo stack, since older steps hold positions that fit only the text before it.
 */
#include "editor/UndoHistory.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

std::size_t SizeOfRun(const UndoRun& run) {
    return sizeof(UndoRun) + run.removed.size() + run.inserted.size();
}

} // namespace

std::size_t UndoHistory::SizeOf(const UndoStep& step) {
    std::size_t bytes = sizeof(UndoStep);
    for (const UndoRun& run : step.runs)
        bytes += SizeOfRun(run);
    return bytes;
}

void UndoHistory::Record(unsigned at, std::string_view removed, std::string_view inserted,
                         unsigned cursorBefore, unsigned cursorAfter) {
    // The redo steps fit only the text as it was before this change; dropping them first also
    // leaves bytes_ counting the undo steps alone for KeepLimit.
    while (!redo_.empty())
        Forget(redo_, false);
    const bool startStep = std::exchange(newStep_, false);
    // lost_ lasts until the next step starts, so a step that lost its beginning is not recorded
    // from the middle.
    if (startStep) lost_ = false;
    // A change larger than the limit would only be copied to be dropped again.
    if (!lost_ && removed.size() + inserted.size() > Limit) {
        while (!undo_.empty())
            Forget(undo_, false);
        lost_ = true;
        dropped_ = true;
    }
    if (lost_) {
        openLost_ = true;
        return;
    }
    // Within a run every change touches the text changed before it: they merge.
    if (!startStep && openRuns_ > 0 && !undo_.empty()) {
        UndoRun& run = undo_.back().runs.back();
        const std::size_t end = std::size_t{run.at} + run.inserted.size();
        // Touching at either end is enough: a run holding "abc" at 10 takes typing at 13 or one
        // byte removed at 9, but not a change at 14.
        if (at <= end && std::size_t{at} + removed.size() >= run.at) {
            bytes_ -= SizeOfRun(run);
            Merge(run, at, removed, inserted);
            run.cursorAfter = cursorAfter;
            bytes_ += SizeOfRun(run);
            KeepLimit();
            return;
        }
    }
    if (startStep || undo_.empty()) {
        undo_.emplace_back();
        bytes_ += sizeof(UndoStep);
        if (group_ > 0) cursorBefore = groupCursor_;
    }
    undo_.back().runs.push_back(
        UndoRun{at, std::string(removed), std::string(inserted), cursorBefore, cursorAfter});
    bytes_ += SizeOfRun(undo_.back().runs.back());
    ++openRuns_;
    KeepLimit();
}

// The change replaced at ... at + removed.size() of the run's new text: what lay outside the run was
// the text before it, what lay inside was the run's own.
void UndoHistory::Merge(UndoRun& run, unsigned at, std::string_view removed,
                        std::string_view inserted) const {
    // For example, a run at 10 with nothing removed and "abc" inserted meets a change at 8 that
    // replaces "xyab" by "Q": head is 2 and tail 0, so removed becomes "xy", inserted becomes "Qc"
    // and the run now starts at 8.
    const std::size_t runEnd = std::size_t{run.at} + run.inserted.size();
    const std::size_t changeEnd = std::size_t{at} + removed.size();
    const std::size_t head = at < run.at ? run.at - at : 0;
    const std::size_t tail = changeEnd > runEnd ? changeEnd - runEnd : 0;
    run.removed.insert(0, removed.substr(0, head));
    run.removed.append(removed.substr(removed.size() - tail));
    const std::size_t from = std::max<std::size_t>(at, run.at) - run.at;
    const std::size_t to = std::min(changeEnd, runEnd) - run.at;
    run.inserted.replace(from, to - from, inserted);
    run.at = std::min(at, run.at);
}

void UndoHistory::EndRun() {
    // A run that changed nothing in the end (a character typed and rubbed out) is nothing to undo.
    if (openRuns_ > 0 && !undo_.empty()) {
        UndoStep& step = undo_.back();
        if (step.runs.back().removed == step.runs.back().inserted) {
            bytes_ -= SizeOfRun(step.runs.back());
            step.runs.pop_back();
            if (step.runs.empty()) Forget(undo_, false);
        }
    }
    openRuns_ = 0;
    openLost_ = false;
    // Within a group only the run ends: with openRuns_ at 0 the next change cannot merge, yet it
    // joins the same step.
    if (group_ == 0) newStep_ = true;
}

void UndoHistory::NewStep() {
    if (group_ == 0) newStep_ = true;
}

void UndoHistory::BeginGroup(unsigned cursor) {
    // Groups nest: an inner one neither starts a step nor replaces the cursor that the outermost
    // one noted.
    if (group_++ != 0) return;
    newStep_ = true;
    groupCursor_ = cursor;
}

void UndoHistory::EndGroup() {
    if (group_ > 0 && --group_ == 0) newStep_ = true;
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    openRuns_ = 0;
    openLost_ = false;
    newStep_ = true;
    lost_ = false;
}

UndoStep UndoHistory::TakeUndo() {
    // There must be a step to take (CanUndo). Its size is measured on the moved copy, because the
    // one left in the deque has lost its runs.
    UndoStep step = std::move(undo_.back());
    bytes_ -= SizeOf(step);
    undo_.pop_back();
    newStep_ = true;
    return step;
}

UndoStep UndoHistory::TakeRedo() {
    UndoStep step = std::move(redo_.back());
    bytes_ -= SizeOf(step);
    redo_.pop_back();
    newStep_ = true;
    return step;
}

void UndoHistory::Undone(UndoStep step) {
    bytes_ += SizeOf(step);
    redo_.push_back(std::move(step));
}

void UndoHistory::Redone(UndoStep step) {
    bytes_ += SizeOf(step);
    undo_.push_back(std::move(step));
}

void UndoHistory::OpenRunsUndone() {
    UndoStep undone;
    // Runs come off newest first, so A, B, C arrive as C, B, A and are reversed below into the
    // order they were made.
    std::size_t left = openRuns_;
    for (; left > 0 && !undo_.empty(); --left) {
        UndoStep& step = undo_.back();
        // The size must be taken off before the move empties the run.
        bytes_ -= SizeOfRun(step.runs.back());
        undone.runs.push_back(std::move(step.runs.back()));
        step.runs.pop_back();
        if (step.runs.empty()) Forget(undo_, false);
    }
    std::reverse(undone.runs.begin(), undone.runs.end());
    // Without all of them there is nothing to do again.
    if (left == 0 && !openLost_ && !undone.runs.empty()) Undone(std::move(undone));
    openRuns_ = 0;
    openLost_ = false;
    newStep_ = group_ == 0;
}

bool UndoHistory::TakeDroppedNote() {
    // Clear resets neither flag, so the note comes once for this object, not once for each text
    // loaded.
    if (!dropped_ || noted_) return false;
    noted_ = true;
    return true;
}

void UndoHistory::Forget(std::deque<UndoStep>& steps, bool oldest) {
    if (oldest) {
        bytes_ -= SizeOf(steps.front());
        steps.pop_front();
    } else {
        bytes_ -= SizeOf(steps.back());
        steps.pop_back();
    }
}

// The oldest steps go first; a step that alone outgrows the limit goes too, with the rest of it.
void UndoHistory::KeepLimit() {
    while (bytes_ > Limit && undo_.size() > 1) {
        Forget(undo_, true);
        dropped_ = true;
    }
    if (bytes_ > Limit) {
        while (!undo_.empty())
            Forget(undo_, false);
        // Makes Record skip the rest of this step, and openLost_ keeps OpenRunsUndone from
        // building a redo step with runs missing.
        lost_ = true;
        openLost_ = true;
        dropped_ = true;
    }
}

bool UndoHistoryWanted() {
    const char* setting = std::getenv("VLM_UNDO");
    return setting == nullptr || std::string_view(setting) != "1";
}
