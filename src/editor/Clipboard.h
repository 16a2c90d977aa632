#pragma once
// The clipboard: one editor whose selection is what cut and copy put in and paste takes out.
class TEditor;

/// The editor that serves as the clipboard (that of the hidden clipboard window), or none.
extern TEditor* Clipboard;
