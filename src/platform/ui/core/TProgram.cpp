#include "platform/ui/core/TProgram.h"

#include <algorithm>

#include "platform/ui/core/Dispatch.h"
#include "platform/ui/core/Memory.h"
#include "platform/ui/core/TDeskTop.h"

TProgram* TProgram::Application = nullptr;
TDeskTop* TProgram::DeskTop = nullptr;
TView* TProgram::MenuBar = nullptr;
TView* TProgram::StatusLine = nullptr;
int TProgram::AppPalette = apColor;

TProgram::TProgram(term::Terminal& terminal)
    : TGroup(TRect(0, 0, terminal.Width(), terminal.Height())), terminal_(terminal), events_(terminal) {
    Application = this;
    TheTopView() = nullptr;
    // The root has no owner to pass sfExposed down, so it sets the bit itself; sfModal ends
    // TopView's walk up the owners here.
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    // Menu bar and status line take a row each; with fewer the desktop would have to shrink below nothing.
    minLayoutSize = {0, 2};
    InitCommands();
    // InitViews calls InitScreen again as a virtual, which gives a derived version its turn once
    // construction is past this base.
    TProgram::InitScreen();
}

TProgram::~TProgram() {
    ShutDown();
    if (Application == this) Application = nullptr;
    TheTopView() = nullptr;
}

void TProgram::ShutDown() {
    // Nothing is drawn while the views go.
    state &= static_cast<std::uint16_t>(~sfExposed);
    // First is asked again each round because the view just deleted has left the group; a second
    // ShutDown finds none and does no harm.
    while (TView* p = First()) {
        Delete(p);
        delete p;
    }
    DeskTop = nullptr;
    MenuBar = nullptr;
    StatusLine = nullptr;
}

void TProgram::InitViews() {
    if (viewsMade_) return;
    // Set before the hooks run, so a nested InitViews call returns at once instead of building the
    // views twice.
    viewsMade_ = true;
    InitScreen();
    TRect r = GetExtent();
    if ((DeskTop = InitDeskTop(r)) != nullptr) Insert(DeskTop);
    if ((StatusLine = InitStatusLine(r)) != nullptr) Insert(StatusLine);
    if ((MenuBar = InitMenuBar(r)) != nullptr) Insert(MenuBar);
}

void TProgram::InitScreen() {
    switch (terminal_.Colors()) {
    case term::ColorMode::Color:
        AppPalette = apColor;
        break;
    case term::ColorMode::BlackWhite:
        AppPalette = apBlackWhite;
        break;
    case term::ColorMode::Monochrome:
        AppPalette = apMonochrome;
        break;
    }
}

TDeskTop* TProgram::InitDeskTop(TRect r) {
    // r is a copy, and its lower edge is exclusive: with 25 lines the desktop gets a.y = 1 and b.y
    // = 24, rows 1 to 23.
    ++r.a.y;
    --r.b.y;
    return new TDeskTop(r);
}

TView* TProgram::InitMenuBar(TRect) {
    return nullptr;
}

TView* TProgram::InitStatusLine(TRect) {
    return nullptr;
}

void TProgram::GetEvent(TEvent& event) {
    // Queued events come first, also those queued while waiting for input. Input that is already
    // waiting (a held key, keys typed during a long redraw, a slow line) is taken without a frame in
    // between, up to MaxFrameDelayMs after the first of them; before each wait the status line
    // follows the help context and the screen is brought up to date once.
    for (;;) {
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            break;
        }
        if (undrawn_ && terminal_.GetClock().NowMs() - undrawnSinceMs_ < MaxFrameDelayMs &&
            terminal_.InputWaiting()) {
            events_.GetEvent(event, 0);
            if (event.what != evNothing) break;
        }
        Idle();
        UpdateScreen();
        undrawn_ = false;
        const int idleWait = IdleWaitMs(), eventWait = events_.WaitTime();
        events_.GetEvent(event, idleWait < 0    ? eventWait
                                : eventWait < 0 ? idleWait
                                                : std::min(idleWait, eventWait));
        if (event.what != evNothing) break;
    }
    if (!undrawn_) {
        undrawn_ = true;
        undrawnSinceMs_ = terminal_.GetClock().NowMs();
    }
    if (event.what == evBroadcast && event.message.command == cmScreenChanged) ScreenChanged();
    // The status line sees every key first, also inside modal views, as well as presses on it.
    if (StatusLine && ((event.what & evKeyDown) ||
                       ((event.what & evMouseDown) &&
                        FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == StatusLine))) {
        TDispatchGuard guard;
        StatusLine->HandleEvent(event);
    }
}

void TProgram::PutEvent(const TEvent& event) {
    pending_.push_back(event);
}

void TProgram::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        std::uint16_t scan = event.keyDown.keyCode >> 8;
        if (event.keyDown.CharCode() == 0 && scan >= (kbAlt1 >> 8) && scan <= (kbAlt9 >> 8)) {
            // The number travels as the pointer's value, not as an address: the scan code two
            // above Alt-1 gives 3.
            auto number = static_cast<std::intptr_t>(scan - (kbAlt1 >> 8) + 1);
            if (Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(number)))
                ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    // Tested after the group, so a view can consume Alt-X first; the resulting command is handled
    // by the next test in this same call.
    if (event.what == evKeyDown && event.keyDown.keyCode == kbAltX && CommandEnabled(cmQuit)) {
        event.what = evCommand;
        event.message.command = cmQuit;
        event.message.infoPtr = nullptr;
    }
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

TPalette& TProgram::GetPalette() const {
    static TPalette palettes[3] = {TPalette(cpAppColor), TPalette(cpAppBlackWhite),
                                   TPalette(cpAppMonochrome)};
    return palettes[AppPalette >= apColor && AppPalette <= apMonochrome ? AppPalette : apColor];
}

void TProgram::Idle() {
    if (StatusLine) Message(StatusLine, evBroadcast, cmUpdateStatusLine, nullptr);
}

int TProgram::IdleWaitMs() const {
    return TEventQueue::WaitUntilInput;
}

void TProgram::OutOfMemory() {}

TView* TProgram::ValidView(TView* p) {
    if (p == nullptr) return nullptr;
    // In both failing cases p is destroyed here, so the caller must go on with the returned
    // pointer and drop its own.
    if (LowMemory()) {
        Destroy(p);
        OutOfMemory();
        return nullptr;
    }
    if (!p->Valid(cmValid)) {
        Destroy(p);
        return nullptr;
    }
    return p;
}

bool TProgram::CanMoveFocus() {
    return DeskTop == nullptr || DeskTop->Valid(cmReleasedFocus);
}

TView* TProgram::InsertWindow(TView* window) {
    if (ValidView(window) == nullptr) return nullptr;
    if (DeskTop == nullptr || !CanMoveFocus()) {
        Destroy(window);
        return nullptr;
    }
    DeskTop->Insert(window);
    return window;
}

void TProgram::Run() {
    InitViews();
    Execute();
}

void TProgram::Suspend() {
    terminal_.Suspend();
}

void TProgram::Resume() {
    terminal_.Resume();
    Redraw();
    UpdateScreen();
}

void TProgram::UpdateScreen() {
    if (CommandSetChanged()) {
        // Cleared before the broadcast, so that a handler that changes commands raises the flag
        // again for the next update.
        ClearCommandSetChanged();
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
    // Hidden first, so the cursor stays hidden when no view sets it in DrawCursor; Flush comes
    // last to include the outcome.
    terminal_.SetCursor(0, 0, term::CursorShape::Hidden);
    DrawCursor();
    terminal_.Flush();
}

void TProgram::ScreenChanged() {
    // Views follow the new size by their grow modes; the resized screen starts blank.
    ChangeBounds(TRect(0, 0, terminal_.Width(), terminal_.Height()));
    Redraw();
}
