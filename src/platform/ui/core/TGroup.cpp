/*
 * Keeps subviews in a doubly linked list from front to back, and passes events, state changes,
 * drawing and data on to them. Handlers may insert or remove views while a pass is running, so
 * passes that call out mostly walk a Snapshot and check the owner again before each call.
 * Selection goes through SetCurrent, which keeps the selected and focused flags in step with
 * current. ExecView makes a view modal and runs its Execute, which loops until EndModal sets a
 * command that Valid accepts.
 */
#include "platform/ui/core/TGroup.h"

#include <algorithm>
#include <array>

#include "platform/ui/core/Dispatch.h"

namespace {

// The subviews as they are now, front to back; callers skip the ones removed meanwhile. Every
// event passes through one at each level, so the usual few views are held without the heap.
class Snapshot {
public:
    // The first 16 views go into the array, later ones into the vector. When there are more, the
    // array is copied in front of the vector, so begin and end span one unbroken run: with 18
    // views the vector grows from 2 entries to 18.
    explicit Snapshot(const TGroup* g) {
        for (TView* v = g->First(); v != nullptr; v = v->Next()) {
            if (count_ < few_.size())
                few_[count_] = v;
            else
                more_.push_back(v);
            ++count_;
        }
        if (!more_.empty()) more_.insert(more_.begin(), few_.begin(), few_.end());
    }
    TView* const* begin() const { return more_.empty() ? few_.data() : more_.data(); }
    TView* const* end() const { return begin() + count_; }

private:
    std::array<TView*, 16> few_{};
    std::vector<TView*> more_;
    std::size_t count_ = 0;
};

} // namespace

// The base class is built first, so size is already valid when layoutSize_ copies it.
TGroup::TGroup(const TRect& bounds) : TView(bounds), layoutSize_(size) {
    options |= ofSelectable | ofBuffered;
    clip = GetExtent();
    eventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // Cleared first so that it never points to a deleted view. Each view is unlinked and loses its
    // owner before it is deleted, and first_ is read anew each time round.
    current = nullptr;
    while (first_) {
        TView* p = first_;
        RemoveView(p);
        p->owner = nullptr;
        delete p;
    }
}

// --- Subviews.

void TGroup::InsertView(TView* p, TView* target) {
    // Links p between target and the view before it. In a list A, B with target B, p gets A and B
    // as neighbours; with no target it goes behind last_.
    p->owner = this;
    p->nextView_ = target;
    if (target) {
        p->prevView_ = target->prevView_;
        target->prevView_ = p;
    } else {
        p->prevView_ = last_;
        last_ = p;
    }
    if (p->prevView_)
        p->prevView_->nextView_ = p;
    else
        first_ = p;
}

void TGroup::RemoveView(TView* p) {
    // Changes only the links and the two ends of the list; owner and current are left to the
    // caller.
    if (p->prevView_)
        p->prevView_->nextView_ = p->nextView_;
    else
        first_ = p->nextView_;
    if (p->nextView_)
        p->nextView_->prevView_ = p->prevView_;
    else
        last_ = p->prevView_;
    p->nextView_ = p->prevView_ = nullptr;
}

void TGroup::Insert(TView* p) {
    InsertBefore(p, first_);
}

void TGroup::InsertBefore(TView* p, TView* target) {
    // A view that already has an owner is ignored, as it would otherwise stand in two lists at
    // once.
    if (p == nullptr || p->owner != nullptr || (target && target->owner != this)) return;
    // Too large to fit, it shows its title and left edge first.
    if (p->options & ofCenterX) p->origin.x = std::max((size.x - p->size.x) / 2, 0);
    if (p->options & ofCenterY) p->origin.y = std::max((size.y - p->size.y) / 2, 0);
    std::uint16_t saveState = p->state;
    // Hidden while it is linked in, so that Show runs when the view has its owner and its final
    // place.
    p->Hide();
    // Counts up and is independent of the Z-order; GetData and SetData rely on it.
    p->insertionIndex_ = ++insertions_;
    InsertView(p, target);
    if (saveState & sfVisible) p->Show();
    if (saveState & sfActive) p->SetState(sfActive, true);
}

void TGroup::Delete(TView* p) {
    if (p == nullptr || p->owner != this) return;
    std::uint16_t saveState = p->state;
    // Hidden while it still has its owner and neighbours. Afterwards the visible flag is set
    // directly, without drawing, so that a later insertion shows the view again.
    p->Hide();
    if (current == p) SetCurrent(nullptr, normalSelect);
    RemoveView(p);
    p->owner = nullptr;
    if (saveState & sfVisible) p->state |= sfVisible;
}

void TGroup::Remove(TView* p) {
    Delete(p);
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
    TDispatchGuard guard;
    // action may take views out of the group; the owner test then passes over them.
    for (TView* v : Snapshot(this))
        if (v->owner == this) action(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) {
    TDispatchGuard guard;
    for (TView* v : Snapshot(this))
        if (v->owner == this && test(v)) return v;
    return nullptr;
}

TView* TGroup::FirstMatch(std::uint16_t aState, std::uint16_t aOptions) {
    // All bits asked for must be set, so a mask of 0 accepts every view.
    for (TView* v = first_; v != nullptr; v = v->nextView_)
        if ((v->state & aState) == aState && (v->options & aOptions) == aOptions) return v;
    return nullptr;
}

std::vector<TView*> TGroup::InsertionOrder() const {
    const Snapshot now(this);
    std::vector<TView*> views(now.begin(), now.end());
    std::sort(views.begin(), views.end(),
              [](const TView* l, const TView* r) { return l->insertionIndex_ < r->insertionIndex_; });
    return views;
}

// --- Selection and focus.

void TGroup::SetCurrent(TView* p, selectMode mode) {
    if (current == p) return;
    TView* old = current;
    // The old view gives up the focus before the new one gets it, and current changes last, so
    // during these calls it still names the old view. enterSelect leaves the old view selected and
    // leaveSelect does not select the new one again; ExecView uses them as a pair.
    if ((state & sfFocused) && old) old->SetState(sfFocused, false);
    if (mode != enterSelect && old) old->SetState(sfSelected, false);
    if (mode != leaveSelect && p) p->SetState(sfSelected, true);
    if ((state & sfFocused) && p) p->SetState(sfFocused, true);
    current = p;
}

void TGroup::ResetCurrent() {
    // When no view fits, this passes null and the group has no current view.
    SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect);
}

namespace {

bool CanSelect(const TView* p) {
    // One comparison tests two flags: visible must be set and disabled must be clear.
    return (p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable);
}

// The next selectable view from current, cycling; current itself when there is no other.
TView* FindNext(const TGroup* g, bool forwards) {
    TView* p = g->current;
    if (p == nullptr) return nullptr;
    // Steps before testing, so the search starts at the neighbour and ends at the latest back at
    // current. With A, B, C, where B is hidden and C is current, going forwards wraps to A; from A
    // it skips B and reaches C.
    do {
        if (forwards)
            p = p->Next() ? p->Next() : g->First();
        else
            p = p->Prev() ? p->Prev() : g->Last();
    } while (!CanSelect(p) && p != g->current);
    return p;
}

} // namespace

void TGroup::SelectNext(bool forwards) {
    if (TView* p = FindNext(this, forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
    TView* p = FindNext(this, forwards);
    // Having nowhere else to go counts as success; only a refusal by Focus gives false.
    return p == nullptr || p == current || p->Focus();
}

// --- Modal execution.

std::uint16_t TGroup::ExecView(TView* p) {
    if (p == nullptr) return cmCancel;
    // Everything changed below is saved here in locals, so modal views can be nested and each call
    // restores what it found.
    std::uint16_t saveOptions = p->options;
    TGroup* saveOwner = p->owner;
    TView* saveTopView = TheTopView();
    TView* saveCurrent = current;
    TCommandSet saveCommands;
    GetCommands(saveCommands);
    TheTopView() = p;
    // Without this flag, ResetCurrent and SelectNext cannot choose p while it runs.
    p->options &= static_cast<std::uint16_t>(~ofSelectable);
    p->SetState(sfModal, true);
    SetCurrent(p, enterSelect);
    if (saveOwner == nullptr) Insert(p);
    std::uint16_t result = p->Execute();
    if (saveOwner == nullptr) Delete(p);
    // The view that was current may have been closed meanwhile.
    if (saveCurrent && saveCurrent->owner != this) saveCurrent = nullptr;
    // The earlier view kept its selected flag through enterSelect, so leaveSelect only makes it
    // current and gives back the focus.
    SetCurrent(saveCurrent, leaveSelect);
    if (saveCurrent == nullptr) ResetCurrent();
    p->SetState(sfModal, false);
    p->options = saveOptions;
    TheTopView() = saveTopView;
    SetCommands(saveCommands);
    return result;
}

std::uint16_t TGroup::Execute() {
    do {
        // Reset before each round: when a subview refuses the command in Valid, the loop goes on
        // as if it had not been given. A command of 0 can't end the loop.
        endState = 0;
        do {
            TEvent event;
            GetEvent(event);
            HandleEvent(event);
            if (event.what != evNothing) EventError(event);
        } while (endState == 0);
    } while (!Valid(endState));
    return endState;
}

void TGroup::EndModal(std::uint16_t command) {
    // Only a group that is itself modal keeps the command; otherwise the base class passes it on.
    if (state & sfModal)
        endState = command;
    else
        TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
    // Climbs from owner to owner and ends without effect at a group that has none, unless an
    // override steps in.
    if (owner) owner->EventError(event);
}

// --- Overrides.

void TGroup::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    TDispatchGuard guard;
    // All conditions are read anew for each view, because an earlier handler may have removed the
    // view, disabled it or changed the event. Disabled views miss positional and focused events
    // but still get broadcasts.
    auto deliver = [&](TView* p) {
        if (p == nullptr || p->owner != this) return;
        if ((p->state & sfDisabled) && (event.what & (positionalEvents | focusedEvents))) return;
        if (phase == phPreProcess && !(p->options & ofPreProcess)) return;
        if (phase == phPostProcess && !(p->options & ofPostProcess)) return;
        if (event.what & p->eventMask) p->HandleEvent(event);
    };
    // A phase pass that no subview takes part in is skipped: until the first view of the pass
    // handles the event, nothing can have changed what the views take.
    auto anyTakes = [this](std::uint16_t option) {
        for (const TView* p = first_; p != nullptr; p = p->nextView_)
            if (p->options & option) return true;
        return false;
    };
    if (event.what & focusedEvents) {
        phase = phPreProcess;
        if (anyTakes(ofPreProcess))
            for (TView* p : Snapshot(this))
                deliver(p);
        phase = phFocused;
        deliver(current);
        phase = phPostProcess;
        if (anyTakes(ofPostProcess))
            for (TView* p : Snapshot(this))
                deliver(p);
    } else {
        // With this phase the option tests in deliver don't apply, so broadcasts also reach views
        // that have neither the preprocess nor the postprocess flag.
        phase = phFocused;
        if (event.what & positionalEvents) {
            // The search ends at the frontmost view under the mouse even if deliver turns it down,
            // so a disabled view still shields those behind it.
            for (TView* p = first_; p != nullptr; p = p->nextView_)
                if (p->ContainsMouse(event)) {
                    deliver(p);
                    break;
                }
        } else {
            for (TView* p : Snapshot(this))
                deliver(p);
        }
    }
}

void TGroup::DrawSubViews(TView* p, TView* bottom) {
    // bottom itself is not drawn; null means up to the back.
    for (; p != nullptr && p != bottom; p = p->nextView_)
        p->DrawView();
}

void TGroup::Draw() {
    // The clip is narrowed to the part that can be seen for this one pass and then put back.
    TRect saved = clip;
    clip = GetClipRect();
    Redraw();
    clip = saved;
}

void TGroup::DrawCursor() {
    // The call repeats down the chain of focused groups until it reaches a view without a focused
    // current one.
    if ((state & sfFocused) && current && (current->state & sfFocused))
        current->DrawCursor();
    else
        TView::DrawCursor();
}

void TGroup::Redraw() {
    DrawSubViews(first_, nullptr);
}

void TGroup::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    clip = GetExtent();
    if (size.x >= minLayoutSize.x && size.y >= minLayoutSize.y) {
        // The difference is taken from the last layout and not from the previous size. With a
        // minimum width of 20 and a layout at 40, shrinking to 10 moves nothing, and growing to 50
        // then gives a delta of 10, not 40.
        const TPoint delta = size - layoutSize_;
        layoutSize_ = size;
        if (delta.x != 0 || delta.y != 0) {
            for (TView* p : Snapshot(this)) {
                TRect r;
                p->CalcBounds(r, delta);
                p->ChangeBounds(r);
            }
        }
    }
    DrawView();
}

void TGroup::SetState(std::uint16_t aState, bool enable) {
    // The group's own state changes first. Active and dragging then go to every subview, focus to
    // the current one alone, and exposure only to visible ones, since a hidden view stays
    // unexposed.
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging))
        for (TView* p : Snapshot(this))
            if (p->owner == this) p->SetState(aState & (sfActive | sfDragging), enable);
    if ((aState & sfFocused) && current) current->SetState(sfFocused, enable);
    if (aState & sfExposed)
        for (TView* p : Snapshot(this))
            if (p->owner == this && (p->state & sfVisible)) p->SetState(sfExposed, enable);
}

bool TGroup::Valid(std::uint16_t command) {
    if (command == cmReleasedFocus)
        return current == nullptr || !(current->options & ofValidate) || current->Valid(command);
    TDispatchGuard guard;
    // Stops at the first refusal, so the views behind it are not asked.
    for (TView* p : Snapshot(this))
        if (p->owner == this && !p->Valid(command)) return false;
    return true;
}

std::size_t TGroup::DataSize() {
    std::size_t total = 0;
    for (TView* p = first_; p != nullptr; p = p->nextView_)
        total += p->DataSize();
    return total;
}

void TGroup::GetData(void* rec) {
    // Slices follow each other without gaps: sizes 2, 4 and 1 start at offsets 0, 2 and 6. rec
    // must have room for DataSize() bytes.
    auto* bytes = static_cast<std::uint8_t*>(rec);
    for (TView* p : InsertionOrder()) {
        p->GetData(bytes);
        bytes += p->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    // Must walk in the same order as GetData, or the views would read each other's slices;
    // bringing a view to the front therefore leaves the record layout alone.
    const auto* bytes = static_cast<const std::uint8_t*>(rec);
    for (TView* p : InsertionOrder()) {
        p->SetData(bytes);
        bytes += p->DataSize();
    }
}

std::uint16_t TGroup::GetHelpCtx() {
    // When current is a group it asks its own current view in turn, so the innermost context that
    // is set wins.
    std::uint16_t h = current ? current->GetHelpCtx() : hcNoContext;
    return h != hcNoContext ? h : TView::GetHelpCtx();
}
