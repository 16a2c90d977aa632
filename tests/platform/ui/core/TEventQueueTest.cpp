/*
 * Checks how the event queue turns raw terminal input into events: double clicks, repeats of a
 * held button, swapped buttons, the wheel and resizes. Each test scripts input and pauses into a
 * headless terminal and then pulls events, reading time from the terminal's own clock, so the
 * timings are exact. DoubleDelay and MouseReverse are static settings shared by all queues; tests
 * that change them put the old value back.
 */
#include "platform/ui/core/TEventQueue.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/Commands.h"

using term::MouseAction;

namespace {

// The queue is built on a reference to the terminal, so the terminal must be declared first.
struct Queue {
    term::HeadlessTerminal terminal{30, 10};
    TEventQueue queue{terminal};

    void Mouse(MouseAction action, int x, int y, std::uint8_t buttons) {
        terminal.PushMouse({action, x, y, buttons, 0});
    }
    /// The next event, waiting as the application does.
    TEvent Next() {
        TEvent event;
        // The first call does not wait. Later ones wait as long as the queue allows, and this is
        // how scripted pauses pass. The loop ends only with an event, so call this only when one
        // is still due.
        queue.GetEvent(event, 0);
        while (event.what == evNothing)
            queue.GetEvent(event, queue.WaitTime());
        return event;
    }
};

struct ClickPair {
    const char* what;
    std::uint16_t doubleDelay;
    std::uint64_t gapMs;
    TPoint second;
    bool isDouble;
};

} // namespace

TEST(TEventQueue, SecondPressIsADoubleClickOnlyWithinDoubleDelayAtTheSamePlace) {
    // DoubleDelay counts timer ticks of about 55 ms. Thus 8 ticks are about 440 ms, with 430
    // inside and 500 outside; 2 ticks are about 110 ms, less than the 200 ms gap; 20 ticks are
    // about 1100 ms, more than 1000.
    const ClickPair cases[] = {
        {"quick", 8, 200, {5, 5}, true},          {"just inside 8 ticks", 8, 430, {5, 5}, true},
        {"too slow", 8, 500, {5, 5}, false},      {"elsewhere", 8, 100, {6, 5}, false},
        {"shorter delay", 2, 200, {5, 5}, false}, {"longer delay", 20, 1000, {5, 5}, true},
    };
    std::uint16_t saved = TEventQueue::DoubleDelay;
    for (const auto& c : cases) {
        TEventQueue::DoubleDelay = c.doubleDelay;
        Queue q;
        q.Mouse(MouseAction::Press, 5, 5, mbLeftButton);
        q.Mouse(MouseAction::Release, 5, 5, 0);
        // The pause lies between the release and the second press, so it makes up the whole gap
        // between the two presses.
        q.terminal.PushWait(c.gapMs);
        q.Mouse(MouseAction::Press, c.second.x, c.second.y, mbLeftButton);
        TEvent first = q.Next();
        EXPECT_EQ(first.what, evMouseDown) << c.what;
        EXPECT_EQ(first.mouse.eventFlags & meDoubleClick, 0) << c.what;
        EXPECT_EQ(q.Next().what, evMouseUp) << c.what;
        TEvent second = q.Next();
        EXPECT_EQ(second.what, evMouseDown) << c.what;
        EXPECT_EQ((second.mouse.eventFlags & meDoubleClick) != 0, c.isDouble) << c.what;
    }
    TEventQueue::DoubleDelay = saved;
}

// If the third press were compared with the second, it would count as another double click and a
// quick triple click would act twice.
TEST(TEventQueue, ThirdQuickPressStartsAfreshAfterADoubleClick) {
    Queue q;
    for (int i = 0; i < 3; ++i) {
        q.Mouse(MouseAction::Press, 5, 5, mbLeftButton);
        q.Mouse(MouseAction::Release, 5, 5, 0);
    }
    std::vector<bool> doubles;
    // Three presses and three releases make six events.
    for (int i = 0; i < 6; ++i) {
        TEvent e = q.Next();
        if (e.what == evMouseDown) doubles.push_back(e.mouse.eventFlags & meDoubleClick);
    }
    EXPECT_EQ(doubles, (std::vector<bool>{false, true, false}));
}

TEST(TEventQueue, HeldButtonRepeatsFirstAfter400ThenEvery50Milliseconds) {
    Queue q;
    q.Mouse(MouseAction::Press, 3, 4, mbLeftButton);
    // Within 520 ms repeats fall due at 400, 450 and 500; the next one, at 550, would come after
    // the release.
    q.terminal.PushWait(520);
    q.Mouse(MouseAction::Release, 3, 4, 0);
    TEvent press = q.Next();
    // Taken right after the press arrives, so the times noted below are relative to it.
    std::uint64_t pressedAt = q.terminal.GetClock().NowMs();
    ASSERT_EQ(press.what, evMouseDown);
    std::vector<std::uint64_t> autos;
    for (TEvent e = q.Next(); e.what != evMouseUp; e = q.Next()) {
        ASSERT_EQ(e.what, evMouseAuto);
        EXPECT_EQ(e.mouse.where, (TPoint{3, 4}));
        autos.push_back(q.terminal.GetClock().NowMs() - pressedAt);
    }
    EXPECT_EQ(autos, (std::vector<std::uint64_t>{400, 450, 500}));
    // Released: no more repeats, the queue just waits.
    TEvent after;
    // A wait of 0 only polls, which shows that no repeat is left pending.
    q.queue.GetEvent(after, 0);
    EXPECT_EQ(after.what, evNothing);
}

TEST(TEventQueue, MouseReverseSwapsLeftAndRight) {
    bool saved = TEventQueue::MouseReverse;
    for (bool reverse : {false, true}) {
        TEventQueue::MouseReverse = reverse;
        Queue q;
        q.Mouse(MouseAction::Press, 1, 1, mbRightButton);
        // Only the left button alone presses: the right one does once the two are swapped.
        TEvent e;
        q.queue.GetEvent(e, 0);
        EXPECT_EQ(e.what, reverse ? evMouseDown : evNothing);
        if (reverse) {
            // The event reports the button after the swap, so views need not know about the
            // setting.
            EXPECT_EQ(e.mouse.buttons, mbLeftButton);
        }
    }
    TEventQueue::MouseReverse = saved;
}

TEST(TEventQueue, WheelPartialReleaseAndResizeBecomeTheirOwnEvents) {
    // Input that makes no event is proved by the order: Next returns the following event, so a
    // stray one from the chord or the partial release would show up in place of the expected
    // evMouseUp.
    Queue q;
    q.Mouse(MouseAction::WheelUp, 2, 2, 0);
    q.Mouse(MouseAction::WheelDown, 2, 2, 0);
    q.Mouse(MouseAction::Press, 2, 2, mbLeftButton);
    q.Mouse(MouseAction::Press, 2, 2, mbLeftButton | mbRightButton); // a second button is no press
    q.Mouse(MouseAction::Release, 2, 2, mbLeftButton); // the right button let go, the left still held
    q.Mouse(MouseAction::Release, 2, 2, 0);
    q.terminal.PushResize(40, 12);
    TEvent e = q.Next();
    EXPECT_EQ(e.what, evMouseWheel);
    EXPECT_EQ(e.mouse.wheel, mwUp);
    EXPECT_EQ(q.Next().mouse.wheel, mwDown);
    EXPECT_EQ(q.Next().what, evMouseDown);
    EXPECT_EQ(q.Next().what, evMouseUp); // the partial release made no event
    e = q.Next();
    EXPECT_EQ(e.what, evBroadcast);
    EXPECT_EQ(e.message.command, cmScreenChanged);
}

TEST(TEventQueue, AnIdleQueueSleepsUntilInputAndAHeldButtonOnlyUntilItsRepeat) {
    Queue q;
    q.terminal.PushWait(3'600'000); // an hour without input
    q.terminal.PushKey(0x1E61);
    const std::uint64_t start = q.terminal.Time().NowMs();
    TEvent event;
    // One call sleeps through the hour and returns with nothing; the key comes with the call after
    // it. An idle queue that woke up at intervals would return here before the hour was over.
    q.queue.GetEvent(event, q.queue.WaitTime());
    EXPECT_EQ(event.what, evNothing);
    EXPECT_EQ(q.terminal.Time().NowMs() - start, 3'600'000u) << "the whole hour passes in one wait";
    q.queue.GetEvent(event, q.queue.WaitTime());
    EXPECT_EQ(event.what, evKeyDown);

    q.Mouse(MouseAction::Press, 3, 4, mbLeftButton);
    EXPECT_EQ(q.Next().what, evMouseDown);
    // The upper bound is the first repeat delay of 400 ms. A longer wait would make the repeat
    // late, and a wait of 0 would keep the loop spinning.
    const int wait = q.queue.WaitTime();
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 400) << "a held button repeats";
}
