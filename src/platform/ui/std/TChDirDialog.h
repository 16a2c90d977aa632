#pragma once
// The change-directory dialog: a directory line with history, the directory tree under
// "Laufwerke", and the buttons O~K~, ~C~hdir, ~Z~urück and ~A~bbruch; O~K~ makes the typed
// directory the current one.
#include <cstdint>

#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TInputLine.h"
#include "platform/ui/std/TDirListBox.h"

// Options of TChDirDialog.
constexpr std::uint16_t cdNormal = 0x0000;     ///< no help button
constexpr std::uint16_t cdHelpButton = 0x0002; ///< with a "Hilfe" button

/// The command of "~Z~urück": back to the current directory.
constexpr std::uint16_t cmRevert = 1006;

class TChDirDialog : public TDialog {
public:
    /// The dialog with options cd*; the directory line records into history list histId.
    TChDirDialog(std::uint16_t aOptions, std::uint8_t histId);

    TInputLine* dirInput; ///< the directory line
    TDirListBox* dirList; ///< the tree

    /// ~C~hdir (or a chosen line of the tree) shows that directory's tree; ~Z~urück shows the
    /// current directory's again.
    void HandleEvent(TEvent& event) override;
    /// For cmOK: the typed directory becomes the current one, else "Invalid directory."
    bool Valid(std::uint16_t command) override;
    /// The dialog carries no data.
    std::size_t DataSize() override;
    /// Nothing to write.
    void GetData(void* rec) override;
    /// Nothing to read.
    void SetData(const void* rec) override;

private:
    void ShowDirectory(const std::string& dir);
};
