#pragma once
// The file dialog: a name line with history, the list of files and directories, an information
// pane and buttons; typing a directory or a new wildcard and confirming changes the list.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/std/TFileList.h"

// Options of TFileDialog: which buttons it has ("Abbruch" always).
constexpr std::uint16_t fdOKButton = 0x0001;      ///< "O~K~", the default
constexpr std::uint16_t fdOpenButton = 0x0002;    ///< "~Ö~ffnen", the default
constexpr std::uint16_t fdReplaceButton = 0x0004; ///< "~E~rsetzen"
constexpr std::uint16_t fdClearButton = 0x0008;   ///< "~L~öschen"
constexpr std::uint16_t fdHelpButton = 0x0010;    ///< "Hilfe"

// Commands that end the file dialog (besides cmCancel).
constexpr std::uint16_t cmFileOpen = 1001;    ///< "~Ö~ffnen" or "O~K~"
constexpr std::uint16_t cmFileReplace = 1002; ///< "~E~rsetzen"
constexpr std::uint16_t cmFileClear = 1003;   ///< "~L~öschen"

/// The most characters a person types into the name line; names the program puts there are whole.
constexpr int fileNameLength = 79;

class TFileDialog : public TDialog {
public:
    /// A dialog titled aTitle (CP437) listing aWildCard (a wildcard or a file name, with or without
    /// a directory) in that directory, else in the current one; inputName labels the name line,
    /// which starts with aWildCard and records into history list histId.
    TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
                std::uint16_t aOptions, std::uint8_t histId);

    TFileInputLine* fileName; ///< the name line
    TFileList* fileList;      ///< the files and directories
    std::string wildCard;     ///< the wildcard listed, without directory ("*.*")
    std::string directory;    ///< the directory listed, a full DOS path ending in '\'

    /// The full DOS path of the name typed: relative names in the listed directory, a missing
    /// name or extension taken from the wildcard (an extension only when it has no wildcards).
    std::string GetFileName() const;
    /// cmFileOpen, cmFileReplace and cmFileClear end the dialog; a double-clicked entry
    /// presses the default button.
    void HandleEvent(TEvent& event) override;
    /// Accepts a valid file name in an existing directory; a directory or a wildcard changes
    /// the list instead; anything else gets an error box. Cancel and clear always pass.
    bool Valid(std::uint16_t command) override;
    /// The data record is one std::string: the file name.
    std::size_t DataSize() override;
    /// Writes GetFileName() into the std::string at rec; the full path is never cut.
    void GetData(void* rec) override;
    /// Takes the name line's text, whole, from the std::string at rec; a wildcard also changes
    /// the list.
    void SetData(const void* rec) override;

private:
    bool ChangeList(const std::string& newDirectory, const std::string& newWildCard);
};
