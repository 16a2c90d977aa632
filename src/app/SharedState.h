#pragma once
// The variables the application's own parts share.

class TEditWindow;

/// True while the system-file set being opened is the Windows one.
extern bool WindowsFileSet;
/// The hidden window whose editor is the clipboard, or none.
extern TEditWindow* ClipboardWindow;
