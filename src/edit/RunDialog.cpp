/*
 * Carries a data record through one modal dialog, from loading to copying back, with a smart
 * pointer owning the dialog.
 */
#include "edit/RunDialog.h"

#include <memory>

#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/TDialog.h"

namespace {

// Views end through TView::Destroy rather than a plain delete, so the unique_ptr needs this
// deleter.
struct Dispose {
    void operator()(TView* view) const { TView::Destroy(view); }
};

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
