#pragma once
// A view that owns other views, in a Z-order from front to back, and routes events to them.
#include <functional>
#include <vector>

#include "platform/ui/core/TView.h"

/// How SetCurrent treats the selected state of the old and the new current view.
enum selectMode { normalSelect, enterSelect, leaveSelect };

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    /// Deletes every subview.
    ~TGroup() override;

    /// Where a focused event is being routed: before, to, or after the focused view.
    enum phaseType { phFocused, phPreProcess, phPostProcess };

    TView* current = nullptr;    ///< the selected subview, or none
    phaseType phase = phFocused; ///< the routing phase of the event being handled
    TRect clip;                  ///< subviews draw only inside this rectangle (own coordinates)

    // --- Subviews.
    /// Takes ownership of p and puts it in front of all subviews (centred with ofCentered, but
    /// with its top left corner inside the group when it is larger than the group).
    void Insert(TView* p);
    /// Takes ownership of p and puts it directly in front of target (at the back when none).
    void InsertBefore(TView* p, TView* target);
    /// Takes p out of the group without deleting it; the caller owns it again.
    void Delete(TView* p);
    /// The same as Delete.
    void Remove(TView* p);
    /// The frontmost subview, or none.
    TView* First() const { return first_; }
    /// The backmost subview, or none.
    TView* Last() const { return last_; }
    /// Calls action for every subview from front to back; views removed meanwhile are skipped.
    void ForEach(const std::function<void(TView*)>& action);
    /// The frontmost subview for which test is true, or none.
    TView* FirstThat(const std::function<bool(TView*)>& test);
    /// The frontmost subview with all flags of aState and all of aOptions set, or none.
    TView* FirstMatch(std::uint16_t aState, std::uint16_t aOptions);

    // --- Selection and focus.
    /// Makes p the current subview.
    void SetCurrent(TView* p, selectMode mode);
    /// Makes the frontmost visible selectable subview current.
    void ResetCurrent();
    /// Selects the next (forwards: the one behind) visible selectable subview, cycling.
    void SelectNext(bool forwards);
    /// Like SelectNext, but asks the current view first (Focus); false when it refused.
    bool FocusNext(bool forwards);

    // --- Modal execution.
    /// Runs p modally inside this group until EndModal; inserts and removes it when it had
    /// no owner, and restores the current view and the command set. Returns the end command.
    std::uint16_t ExecView(TView* p);
    /// The modal loop: takes and handles events until EndModal with a command Valid agrees to.
    std::uint16_t Execute() override;
    /// Ends this group's modal loop when it runs one, else the innermost one.
    void EndModal(std::uint16_t command) override;
    /// Called with an event that nobody handled inside the modal loop; passes it to the owner.
    virtual void EventError(TEvent& event);

    // --- Overrides.
    /// Routes the event: positional to the front subview under the mouse, focused through
    /// preprocess views, the current view and postprocess views, broadcasts to all.
    void HandleEvent(TEvent& event) override;
    /// Draws the subviews inside the clip rectangle.
    void Draw() override;
    /// The cursor belongs to the innermost focused view: the current one's, else the group's own.
    void DrawCursor() override;
    /// Redraws every subview.
    void Redraw();
    /// Takes new bounds and lets the subviews follow by their grow modes, from the size they were
    /// last laid out for; below minLayoutSize they stay as they are, only clipped.
    void ChangeBounds(const TRect& bounds) override;
    /// Passes state changes on to subviews (active, dragging, focused, exposed).
    void SetState(std::uint16_t aState, bool enable) override;
    /// True when every subview agrees; for cmReleasedFocus only the current view is asked.
    bool Valid(std::uint16_t command) override;
    /// Sum of the subviews' data sizes.
    std::size_t DataSize() override;
    /// Each subview, in insertion order, writes its slice of rec.
    void GetData(void* rec) override;
    /// Each subview, in insertion order, reads its slice of rec.
    void SetData(const void* rec) override;
    /// The current view's help context, else the group's own.
    std::uint16_t GetHelpCtx() override;

protected:
    std::uint16_t endState = 0; ///< the command that ends the running modal loop, 0 while it runs
    /// The smallest size at which the subviews are laid out anew. Squeezed into less they would lose
    /// their places for good; so they keep the layout of the last size that was large enough, and
    /// the next layout starts from it.
    TPoint minLayoutSize;

private:
    friend class TView;

    void InsertView(TView* p, TView* target);
    void RemoveView(TView* p);
    void DrawSubViews(TView* p, TView* bottom);
    std::vector<TView*> InsertionOrder() const;

    TView* first_ = nullptr;
    TView* last_ = nullptr;
    unsigned insertions_ = 0;
    TPoint layoutSize_; ///< the size the subviews were last laid out for
};
