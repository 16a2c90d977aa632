#pragma once
// The sets of configuration files opened at once by /S (DOS start-up files) and /W (Windows files).

/// Opens the Windows set when WindowsFileSet is set (and clears it), else the system set for the
/// OS in the environment followed by the start-up files under their root paths, then cascades;
/// files not found are skipped without a message.
void OpenSystemFileSet();
