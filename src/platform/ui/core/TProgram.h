#pragma once
// The application's base: owns the terminal's screen, the event source, the desktop, the menu
// bar and the status line, and runs the main event loop.
#include <cstdint>
#include <deque>

#include "platform/term/Terminal.h"
#include "platform/ui/core/TEventQueue.h"
#include "platform/ui/core/TGroup.h"

class TDeskTop;

class TProgram : public TGroup {
public:
    /// The one application, covering the whole terminal; the views come with InitViews.
    explicit TProgram(term::Terminal& terminal);
    /// Deletes the views (ShutDown) and clears the shared pointers.
    ~TProgram() override;
    /// Deletes every view now (desktop with its windows, status line, menu bar); a derived
    /// destructor calls it when it must release something only after the views are gone.
    void ShutDown();

    static TProgram* Application; ///< the one application, or none
    static TDeskTop* DeskTop;     ///< the desktop, or none
    static TView* MenuBar;        ///< the menu bar that InitMenuBar made, or none
    static TView* StatusLine;     ///< the status line that InitStatusLine made, or none
    static int AppPalette;        ///< apColor, apBlackWhite or apMonochrome

    /// Builds the views: InitScreen, then desktop, status line and menu bar through the
    /// virtual hooks. A derived constructor calls it first; Run calls it when nobody did.
    void InitViews();
    /// Chooses AppPalette from the terminal's colours.
    virtual void InitScreen();
    /// The desktop over r less its first and last line.
    virtual TDeskTop* InitDeskTop(TRect r);
    /// The menu bar for the application's extent r; none by default.
    virtual TView* InitMenuBar(TRect r);
    /// The status line for the application's extent r; none by default.
    virtual TView* InitStatusLine(TRect r);

    /// The next event: queued ones first, then input that already waits, else from the terminal
    /// after Idle and a frame. Key presses and presses on the status line go through the status
    /// line first.
    void GetEvent(TEvent& event) override;
    /// The longest a frame waits for input that keeps coming, so that a stream of keys shows progress.
    static constexpr std::uint64_t MaxFrameDelayMs = 50;
    /// Queues an event; queued events come before the terminal's, in order.
    void PutEvent(const TEvent& event) override;
    /// Alt-1 .. Alt-9 select numbered windows; cmQuit (and an unhandled Alt-X) ends Run.
    void HandleEvent(TEvent& event) override;
    /// The standard palette of the selection AppPalette (63 entries).
    TPalette& GetPalette() const override;
    /// Called while the program waits for input; lets the status line follow the help context.
    virtual void Idle();
    /// How long the program may wait for input before Idle has work again; negative (the
    /// default): until input comes.
    virtual int IdleWaitMs() const;
    /// Called by ValidView when memory is low; does nothing by default.
    virtual void OutOfMemory();
    /// Returns p, or destroys it and returns none: when memory is low (after OutOfMemory) or
    /// when p is not Valid(cmValid).
    TView* ValidView(TView* p);
    /// True when the desktop's current view lets the focus go.
    bool CanMoveFocus();
    /// ValidView, then inserts the window into the desktop when the focus may move; else none.
    TView* InsertWindow(TView* window);
    /// The main event loop; ends after cmQuit when every view agreed to Valid(cmQuit).
    void Run();
    /// Hands the terminal back to the host (for a child program).
    void Suspend();
    /// Takes the terminal again and redraws everything.
    void Resume();
    /// Brings the terminal up to date: command-set broadcast, cursor, changed cells.
    void UpdateScreen();
    /// The terminal the application runs on.
    term::Terminal& Terminal() { return terminal_; }
    const term::Terminal& Terminal() const { return terminal_; }
    /// The event source.
    TEventQueue& Events() { return events_; }

    /// Lays the views out for the terminal's new size and redraws them; GetEvent calls it on a resize.
    void ScreenChanged();

private:
    term::Terminal& terminal_;
    TEventQueue events_;
    std::deque<TEvent> pending_;
    bool viewsMade_ = false;
    bool undrawn_ = false;             ///< events were taken since the last frame
    std::uint64_t undrawnSinceMs_ = 0; ///< when the first of them came
};
