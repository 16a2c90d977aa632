/*
 * Runs the file dialog modally on the desktop and hands back the name as a string of its own, so
 * nothing of the dialog outlives the call.
 */
#include "edit/ChooseFile.h"

#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/std/TFileDialog.h"

namespace {

// The file commands share one history of names typed.
constexpr std::uint8_t hlFileName = 100;

} // namespace

std::optional<std::string> ChooseFile(std::string_view wildcard, std::string_view title,
                                      std::uint16_t helpCtx) {
    auto* dialog = new TFileDialog(wildcard, title, "~N~ame", fdOpenButton, hlFileName);
    dialog->helpCtx = helpCtx;
    TView* valid = TProgram::Application->ValidView(dialog);
    if (valid == nullptr) return std::nullopt;
    std::optional<std::string> name;
    // The name is read before Destroy ends the dialog; every closing command but cmCancel counts
    // as a choice.
    if (TProgram::DeskTop->ExecView(valid) != cmCancel) name = dialog->GetFileName();
    TView::Destroy(valid);
    return name;
}
