#pragma once
// The window of one file editor, with its scroll bars and line:column indicator.
#include <string>
#include <string_view>

#include "platform/ui/core/TWindow.h"

class TFileEditor;

class TEditWindow : public TWindow {
public:
    /// A tileable blue window over bounds whose editor loads fileName (empty: untitled); the scroll
    /// bars and the indicator appear while the editor is active.
    TEditWindow(const TRect& bounds, std::string_view fileName, short aNumber);

    TFileEditor* editor; ///< the window's editor, filling its inside

    /// Hides the clipboard's window; closes any other when its editor agrees.
    void Close() override;
    /// "Clipboard", the file name (its end when it is too long) or "Unbenannt", followed by the
    /// file's form in parentheses when it is not kept as its bytes: "BRIEF.TXT (UTF-8, LF)".
    std::string GetTitle(int maxSize) const override;
    /// The window's handling, then cmUpdateTitle redraws the frame with the new title.
    void HandleEvent(TEvent& event) override;
};
