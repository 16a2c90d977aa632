#pragma once
// The one application object: the editors' buffer pool, the bars, the clipboard window, the
// palettes, the mouse filter, the lister lock and the dispatch of the program's own commands.
#include <cstddef>

#include "app/RecoveryTimer.h"
#include "platform/ui/core/TApplication.h"

/// Bytes of the editors' buffer pool: fixed for the run, room for some 250 texts of the largest size.
constexpr std::size_t EditorPoolSize = 16 * 1024 * 1024;

class TEditorApp : public TApplication {
public:
    /// Builds the application on terminal: the editors' buffer pool first, then the views, the
    /// disabled editing commands and the clipboard window.
    explicit TEditorApp(term::Terminal& terminal);
    /// Shuts the platform down, then releases the buffer pool.
    ~TEditorApp() override;

    /// The platform's next event with every press of a button other than the left one alone dropped.
    void GetEvent(TEvent& event) override;
    /// The platform's idle work, then the recovery copies when they are due.
    void Idle() override;
    /// Until the recovery copies are due, or until input comes.
    int IdleWaitMs() const override;
    /// The palette of the current selection (71 entries: the standard ones and the help window's).
    TPalette& GetPalette() const override;
    /// Re-applies the lister lock, lets the platform handle the event, then the program's commands.
    void HandleEvent(TEvent& event) override;
    /// The program's menu bar over the top line of r.
    TView* InitMenuBar(TRect r) override;
    /// The program's status line over the bottom line of r: the same keys in every context.
    TView* InitStatusLine(TRect r) override;
    /// "Nicht genügend Arbeitsspeicher zur Durchführung." in an error box.
    void OutOfMemory() override;

private:
    void Open();
    void ChDir();
    void ShowClip();
    void About();
    void OpenAccessory(TView* window, std::uint16_t context);
    void Calculator();
    void Calendar();
    void AsciiTable();
    void MouseOptions();

    RecoveryTimer recoveryTimer_;
};
