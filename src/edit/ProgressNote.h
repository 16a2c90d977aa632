#pragma once
// The note on the desktop while a long operation runs, telling how far it has come.
#include <string>
#include <string_view>

class TDialog;
class TStaticText;

/// Shows "<doing> <percent> %" and, when it can be stopped, "Esc bricht ab." in a small box titled
/// title. One that can be stopped takes the input meanwhile: Esc asks to stop, other keys and
/// clicks are dropped, the rest (a resize) waits for the application; one that cannot leaves the
/// input where it is.
class ProgressNote {
public:
    /// title and doing in CP437.
    ProgressNote(std::string_view title, std::string_view doing, bool stoppable = true);
    ~ProgressNote();
    ProgressNote(const ProgressNote&) = delete;
    ProgressNote& operator=(const ProgressNote&) = delete;

    /// Shows percent (redrawn only when it changed) and takes the input; false once Esc was pressed.
    bool Show(int percent);
    /// True once Esc was pressed.
    bool Stopped() const { return stopped_; }

private:
    std::string doing_;
    bool stoppable_;
    TDialog* dialog_;
    TStaticText* text_;
    int shown_ = -1;
    bool stopped_ = false;
};
