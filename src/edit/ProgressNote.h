#pragma once
// The note on the desktop while a long operation runs, telling how far it has come.
#include <string>
#include <string_view>

class TDialog;
class TStaticText;

/// Shows "<doing> <percent> %" and "Esc bricht ab." in a small box titled title. Meanwhile it takes
/// the input: Esc asks to stop, other keys and clicks are dropped, the rest (a resize) waits for
/// the application.
class ProgressNote {
public:
    /// title and doing in CP437.
    ProgressNote(std::string_view title, std::string_view doing);
    ~ProgressNote();
    ProgressNote(const ProgressNote&) = delete;
    ProgressNote& operator=(const ProgressNote&) = delete;

    /// Shows percent (redrawn only when it changed) and takes the input; false once Esc was pressed.
    bool Show(int percent);
    /// True once Esc was pressed.
    bool Stopped() const { return stopped_; }

private:
    std::string doing_;
    TDialog* dialog_;
    TStaticText* text_;
    int shown_ = -1;
    bool stopped_ = false;
};
