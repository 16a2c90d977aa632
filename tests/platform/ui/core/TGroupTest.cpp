/*
 * Checks how a group routes events to its views, runs a modal view, hands data records to its
 * views and moves the focus. Small views defined here either note what reaches them in a shared
 * journal or end or close their owner from inside their own handler. Input is queued first and
 * handled by Run; a modal view is started from a queued callback, so the input queued after it
 * goes to the nested loop. ExecView leaves the dialog to its caller, so those tests delete it
 * themselves.
 */
#include "platform/ui/core/TGroup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CoreTestSupport.h"

using namespace core_test;
using testing_support::ScreenIs;

namespace {

// Shared by all recorders and kept between tests, so a test clears it just before the part it
// wants to see.
std::string journal;

// A view that writes its name into the journal for every event it gets, and may consume it.
class Recorder : public TView {
public:
    Recorder(const TRect& bounds, std::string aName, std::uint16_t anOptions, bool aConsumes = false)
        : TView(bounds), name(std::move(aName)), consumes(aConsumes) {
        options |= anOptions;
        // Without this bit in the mask the group would not pass broadcasts to the view.
        eventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        // The base class goes first, so an event that it clears is no longer of a noted kind and
        // does not appear in the journal.
        TView::HandleEvent(event);
        // Only what the test sends is noted, not the framework's own broadcasts.
        bool noted = (event.what & (evKeyDown | evMouseDown | evCommand)) ||
                     (event.what == evBroadcast && event.message.command >= 300);
        if (!noted) return;
        journal += name + " ";
        if (consumes) ClearEvent(event);
    }
    std::string name;
    bool consumes;
};

// A dialog-like window: ends its modal loop on cmOK and cmCancel, and on Esc.
class TestDialog : public TWindow {
public:
    TestDialog(const TRect& bounds, std::string_view aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
        // Replaces the window's default flags, so a test dialog can be moved and closed but has no
        // zoom icon.
        flags = wfMove | wfClose;
    }
    void HandleEvent(TEvent& event) override {
        // The window handles the event first, so what it consumes does not reach the checks below.
        TWindow::HandleEvent(event);
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
            EndModal(cmCancel);
            ClearEvent(event);
        } else if (event.what == evCommand &&
                   (event.message.command == cmOK || event.message.command == cmCancel) &&
                   (state & sfModal)) {
            // The command itself becomes the result of ExecView. The sfModal condition leaves
            // these commands alone while the dialog is an ordinary window.
            EndModal(event.message.command);
            ClearEvent(event);
        }
    }
};

// A button-like view that ends its dialog from inside its own handler when clicked.
class EndButton : public TView {
public:
    explicit EndButton(const TRect& bounds) : TView(bounds) { options |= ofSelectable; }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.what == evMouseDown) {
            // The event is still cleared after this call, so ending the loop must not destroy the
            // dialog or this view right away.
            owner->EndModal(cmYes);
            ClearEvent(event);
        }
    }
};

// Not below 300, the lowest broadcast a Recorder notes.
std::uint16_t cmCloseAll = 300;

// Closes its window from inside its own handler; notes when it is deleted.
class Closer : public TView {
public:
    // The counter belongs to the test and must outlive this view, because the destructor writes to
    // it.
    Closer(const TRect& bounds, int* aDeleted) : TView(bounds), deleted(aDeleted) {
        eventMask |= evBroadcast;
    }
    ~Closer() override { ++*deleted; }
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmCloseAll) {
            // The cast is unchecked, so a Closer may only be inserted directly into a window.
            static_cast<TWindow*>(owner)->Close();
            // Runs after Close while this view is still handling the broadcast. Had Close deleted
            // the window at once, the counter would be above 0 here and this very access would
            // touch a deleted view.
            deletedWhileHandling += *deleted;
        }
    }
    int* deleted;
    static inline int deletedWhileHandling = 0;
};

} // namespace

TEST(TGroup, FocusedEventsPassPreprocessFocusedAndPostprocessViewsInOrder) {
    struct Case {
        bool focusedConsumes;
        const char* expected;
    } cases[] = {{false, "pre focused post "}, {true, "pre focused "}};
    for (const auto& c : cases) {
        CoreApp t;
        TWindow* w = t.AddWindow(TRect(0, 0, 20, 8), "W");
        w->Insert(new Recorder(TRect(1, 1, 5, 2), "post", ofPostProcess));
        w->Insert(new Recorder(TRect(1, 2, 5, 3), "focused", ofSelectable, c.focusedConsumes));
        w->Insert(new Recorder(TRect(1, 3, 5, 4), "pre", ofPreProcess));
        // Inserting and focusing the views may send events of its own, so noting starts only now.
        journal.clear();
        t.Keys("x");
        t.Run();
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(TGroup, MouseGoesToTheFrontViewUnderItAndBroadcastsToAll) {
    CoreApp t;
    TWindow* w = t.AddWindow(TRect(0, 0, 20, 8), "W");
    w->Insert(new Recorder(TRect(1, 1, 10, 5), "back", 0));
    w->Insert(new Recorder(TRect(5, 2, 15, 6), "front", 0));
    journal.clear();
    // Screen row 3 is row 2 of the window, since the desktop starts at row 1. Point (7, 2) lies in
    // both views, and the next click, at (2, 1), lies left of and above the front one.
    t.Click(7, 3); // under both
    t.Click(2, 2); // under the back one only
    t.Run();
    EXPECT_EQ(journal, "front back ");
    journal.clear();
    // Both are reached although they overlap, for a broadcast has no position; the front view gets
    // it first.
    Message(w, evBroadcast, 400, nullptr);
    EXPECT_EQ(journal, "front back ");
}

TEST(TGroup, ApplicationPreprocessViewSeesKeysInsideAModalView) {
    CoreApp t;
    auto* status = new Recorder(TRect(0, 9, 30, 10), "status", ofPreProcess);
    // This view belongs to the application and lies outside the dialog, yet it must see each key
    // before the dialog's control does.
    t.app.Insert(status);
    TProgram::StatusLine = status;
    auto* dialog = new TestDialog(TRect(2, 1, 22, 7), "D");
    dialog->Insert(new Recorder(TRect(1, 1, 5, 2), "control", ofSelectable));
    std::uint16_t result = 0;
    // ExecView returns only when the dialog ends, so it has to run inside the event loop, with the
    // keys queued behind it.
    t.terminal.PushCallback([&] {
        journal.clear();
        result = TProgram::DeskTop->ExecView(dialog);
    });
    t.Keys("x<Esc>");
    t.Run();
    EXPECT_EQ(result, cmCancel);
    // One pair for x and one for Esc: neither recorder consumes, so Esc still gets as far as the
    // dialog and ends it.
    EXPECT_EQ(journal, "status control status control ");
    delete dialog;
}

TEST(TGroup, ExecViewRunsUntilTheDialogEndsItselfAndRestoresWhatWasThere) {
    CoreApp t;
    TWindow* editor = t.AddWindow(TRect(0, 0, 30, 8), "E", 'e');
    t.Show();
    std::string before = testing_support::Picture(t.terminal);
    auto* dialog = new TestDialog(TRect(4, 2, 24, 7), "D");
    // Centring overrides the given place: 20 by 5 on a desktop of 30 by 8 puts the dialog at ((30
    // - 20) / 2, (8 - 5) / 2), which is (5, 1).
    dialog->options |= ofCentered;
    dialog->Insert(new EndButton(TRect(8, 2, 12, 3)));
    std::uint16_t result = 0;
    bool sawDialog = false;
    TCommandSet commandsInside;
    t.terminal.PushCallback([&] { result = TProgram::DeskTop->ExecView(dialog); });
    // Queued behind the callback that opens the dialog, so it runs in the nested loop while the
    // dialog is on the screen.
    t.terminal.PushCallback([&] {
        sawDialog = ScreenIs(t.terminal, 2, R"(
║eeee╔═[■]═══ D ════════╗eeee║|
║eeee║                  ║eeee║|
)");
        // Changed inside the modal loop on purpose, to see that ExecView restores the commands
        // when it returns.
        TView::DisableCommand(cmCut);
    });
    t.Click(13, 4); // the button: dialog at (5, 1) on the desktop, button at (8, 2) in it
    t.Run();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(result, cmYes);
    EXPECT_EQ(dialog->owner, nullptr);
    EXPECT_EQ(TProgram::DeskTop->current, editor);
    EXPECT_TRUE(editor->GetState(sfFocused | sfActive));
    EXPECT_TRUE(TView::CommandEnabled(cmCut)); // the command set from before the dialog is back
    EXPECT_EQ(testing_support::Picture(t.terminal), before);
    delete dialog;
}

TEST(TGroup, ModalWindowAskedToCloseEndsWithCancel) {
    CoreApp t;
    auto* dialog = new TestDialog(TRect(4, 2, 24, 7), "D");
    std::uint16_t result = 0;
    t.terminal.PushCallback([&] { result = TProgram::DeskTop->ExecView(dialog); });
    // The dialog starts at column 4 and its title is on screen row 3; the icon sits three columns
    // in, at 4 + 3 = 7.
    t.Click(7, 3); // the close icon of the dialog
    t.Run();
    // The close request only ends the modal loop; the dialog itself survives and is deleted here
    // by the test.
    EXPECT_EQ(result, cmCancel);
    delete dialog;
}

TEST(TGroup, WindowsClosingThemselvesDuringABroadcastAreDeletedAfterIt) {
    CoreApp t;
    int deleted = 0;
    for (int i = 0; i < 2; ++i) {
        TWindow* w = t.AddWindow(TRect(i * 4, 0, 20 + i * 4, 8), "W");
        w->Insert(new Closer(TRect(1, 1, 2, 2), &deleted));
    }
    // Sent to the desktop, so both windows close while the desktop is still passing the broadcast
    // along its views. Deleting one at that moment would pull it out from under the loop.
    t.terminal.PushCallback([&] { Message(TProgram::DeskTop, evBroadcast, cmCloseAll, nullptr); });
    t.Run();
    EXPECT_EQ(Closer::deletedWhileHandling, 0);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(TProgram::DeskTop->current, nullptr);
    EXPECT_TRUE(ScreenIs(t.terminal, 1, "\n░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|\n"));
}

TEST(TGroup, DataRecordsFollowInsertionOrderNotZOrder) {
    // A view carrying a value of n bytes.
    struct Field : TView {
        Field(std::size_t n) : TView(TRect(0, 0, 1, 1)), value(n, 0) {}
        std::size_t DataSize() override { return value.size(); }
        void GetData(void* rec) override { std::memcpy(rec, value.data(), value.size()); }
        void SetData(const void* rec) override { std::memcpy(value.data(), rec, value.size()); }
        std::string value;
    };
    TGroup group(TRect(0, 0, 10, 10));
    auto* a = new Field(2);
    // A plain view has no data, so it must neither take up bytes nor shift the fields behind it.
    auto* label = new TView(TRect(0, 0, 1, 1));
    auto* b = new Field(3);
    group.Insert(a);
    group.Insert(label);
    group.Insert(b);
    // Changes the front-to-back order only. The record keeps the order of insertion, so a still
    // owns bytes 0 and 1 and b bytes 2 to 4.
    a->MakeFirst();
    ASSERT_EQ(group.DataSize(), 5u);
    const char in[] = "ABcde";
    group.SetData(in);
    EXPECT_EQ(a->value, "AB");
    EXPECT_EQ(b->value, "cde");
    b->value = "xyz";
    // Five data bytes and one zero that ends the string for the comparison.
    char out[6] = {};
    group.GetData(out);
    EXPECT_STREQ(out, "ABxyz");
}

TEST(TGroup, HelpContextIsTheInnermostFocusedViewsFallingBackOutwards) {
    CoreApp t;
    TWindow* w = t.AddWindow(TRect(0, 0, 20, 8), "W");
    auto* inner = new Recorder(TRect(1, 1, 5, 2), "inner", ofSelectable);
    w->Insert(inner);
    // With no context set on any level, the search ends at hcNoContext.
    EXPECT_EQ(t.app.GetHelpCtx(), hcNoContext);
    w->helpCtx = 8;
    EXPECT_EQ(t.app.GetHelpCtx(), 8);
    // The inner view has the focus, so its own context now wins over the window's 8.
    inner->helpCtx = 27;
    EXPECT_EQ(t.app.GetHelpCtx(), 27);
}

TEST(TGroup, FocusStaysWhenTheFocusedViewRefusesToLetGo) {
    // A field that refuses to lose the focus while its content is invalid.
    struct Field : Recorder {
        using Recorder::Recorder;
        // Only the request to release the focus is refused; other commands, such as closing, still
        // find the field valid.
        bool Valid(std::uint16_t command) override { return command != cmReleasedFocus || ok; }
        bool ok = false;
    };
    CoreApp t;
    TWindow* w = t.AddWindow(TRect(0, 0, 20, 8), "W");
    auto* second = new Recorder(TRect(1, 2, 5, 3), "second", ofSelectable);
    // ofValidate is what makes the group ask Valid before it moves the focus away.
    auto* first = new Field(TRect(1, 1, 5, 2), "first", ofSelectable | ofValidate);
    w->Insert(second);
    // Inserted last, so it becomes the current view and the one Tab has to leave.
    w->Insert(first);
    ASSERT_EQ(w->current, first);
    t.Keys("<Tab>");
    t.Run();
    EXPECT_EQ(w->current, first);
    first->ok = true;
    t.Keys("<Tab>");
    t.Run();
    EXPECT_EQ(w->current, second);
    EXPECT_TRUE(second->GetState(sfFocused));
    EXPECT_FALSE(first->GetState(sfFocused));
}
