#include "edit/RunDialog.h"

#include <memory>

#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/std/TFileDialog.h"

namespace {

struct Dispose {
    void operator()(TView* view) const { TView::Destroy(view); }
};

// The file commands share one history of names typed.
constexpr std::uint8_t hlFileName = 100;

} // namespace

std::uint16_t RunDialog(TDialog* dialog, void* data) {
    std::uint16_t command = cmCancel;
    std::unique_ptr<TView, Dispose> valid(TProgram::Application->ValidView(dialog));
    if (!valid) return command;
    if (data != nullptr) valid->SetData(data);
    command = TProgram::DeskTop->ExecView(valid.get());
    if (command != cmCancel && data != nullptr) valid->GetData(data);
    return command;
}

std::optional<std::string> ChooseFile(std::string_view wildcard, std::string_view title,
                                      std::uint16_t helpCtx) {
    auto* dialog = new TFileDialog(wildcard, title, "~N~ame", fdOpenButton, hlFileName);
    dialog->helpCtx = helpCtx;
    std::unique_ptr<TView, Dispose> valid(TProgram::Application->ValidView(dialog));
    if (!valid || TProgram::DeskTop->ExecView(valid.get()) == cmCancel) return std::nullopt;
    return dialog->GetFileName();
}
