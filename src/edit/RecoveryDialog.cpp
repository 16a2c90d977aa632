/*
 * Asks whether a recovery copy is to be restored and lets the user look into it before answering.
 * OfferRecoveryCopy words the question once, then loops: a box runs through Run, and its answer is
 * either returned or leads to ShowCopy and the same question again. ShowCopy fills a second box
 * with what StartOf reads and converts. Run destroys the dialog it is given, so callers must not
 * use their pointer afterwards. Nothing here restores or deletes the copy.
 */
#include "edit/RecoveryDialog.h"

#include <algorithm>
#include <string_view>

#include "edit/HelpContexts.h"
#include "editor/TextForm.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FileIO.h"
#include "platform/text/Cp437.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TStaticText.h"

namespace {

constexpr std::uint16_t cmShowCopy = 1000; // only inside the offer's box

// The offer's box: "Anzeigen" closes it as Ja and Nein do.
class TOfferDialog : public TDialog {
public:
    using TDialog::TDialog;
    void HandleEvent(TEvent& event) override {
        TDialog::HandleEvent(event);
        if (event.what == evCommand && event.message.command == cmShowCopy) {
            EndModal(cmShowCopy);
            ClearEvent(event);
        }
    }
};

std::uint16_t Run(TDialog* dialog) {
    // Centred, or with its title and left edge in view on a desk top too small for it.
    TRect r = dialog->GetBounds();
    // The boxes are built at (0, 0), so this shift is their position: one of 72 columns starts at
    // column 4 on a desk top of 80, but at -6 on one of 60, which MoveInside then corrects.
    r.Move((TProgram::DeskTop->size.x - dialog->size.x) / 2,
           (TProgram::DeskTop->size.y - dialog->size.y) / 2);
    r.MoveInside(TProgram::DeskTop->GetExtent());
    dialog->MoveTo(r.a.x, r.a.y);
    const std::uint16_t answer = TProgram::DeskTop->ExecView(dialog);
    TView::Destroy(dialog);
    return answer;
}

// The first lines of the copy's text as the editor would show them, each cut to width; the
// characters of a Linux text that CP437 lacks as '?'.
std::string StartOf(const std::string& dosPath, int width, int lines) {
    std::string bytes;
    dos::ReadWholeFile(dosPath, 3 * 65520, bytes);
    const TextForm form = FormOfFile(bytes, TextFormsAllowed());
    const std::string_view text = TextOfFile(form, bytes);
    const bool linux = form.kind == TextKind::Linux;
    std::string shown;
    std::size_t at = 0;
    for (int line = 0; line < lines && at < text.size(); ++line) {
        std::size_t end = text.find(linux ? '\n' : '\r', at);
        if (end == std::string_view::npos) end = text.size();
        std::string row(text.substr(at, end - at));
        // A line ending in CR LF within a Linux text would otherwise keep its CR in the row.
        if (linux && !row.empty() && row.back() == '\r') row.pop_back();
        if (linux) row = text::HostToCp437(row);
        // Cutting comes after the conversion, when a byte is one character; cutting UTF-8 by bytes
        // could split one.
        row.resize(std::min(row.size(), static_cast<std::size_t>(width)));
        std::replace(row.begin(), row.end(), '\t', ' ');
        shown += row + "\n";
        // Steps over the line end: in a DOS text "ab\r\ncd" the CR is at 2 and the next line
        // starts at 4, after a lone CR at 3. With no line end left, at passes the text's size and
        // the loop stops.
        at = end + (!linux && text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return shown;
}

void ShowCopy(const std::string& dosPath) {
    auto* dialog = new TDialog(TRect(0, 0, 72, 20), "Wiederherstellungskopie");
    dialog->helpCtx = hcCopies;
    // Width and line count are those of the rectangle, 70 - 2 and 16 - 2; change them together.
    dialog->Insert(new TStaticText(TRect(2, 2, 70, 16), StartOf(dosPath, 68, 14)));
    auto* ok = new TButton(TRect(31, 17, 41, 19), "O~K~", cmOK, bfDefault);
    dialog->Insert(ok);
    ok->Select();
    Run(dialog);
}

} // namespace

std::uint16_t OfferRecoveryCopy(const std::string names[3]) {
    if (TProgram::Application == nullptr || TProgram::DeskTop == nullptr) return cmCancel;
    const std::string question = text::Cp437Text("Für ") + dos::ShortPath(names[0], 2 * messageBoxLineWidth) +
                                 " gibt es eine Wiederherstellungskopie vom " + names[2] +
                                 ". Wiederherstellen?";
    for (;;) {
        // Run has destroyed the box of the round before, so each round needs a new one.
        auto* dialog = new TOfferDialog(TRect(0, 0, 46, 10), text::Cp437Text("Bestätigung"));
        dialog->helpCtx = hcCopies;
        dialog->Insert(new TStaticText(TRect(3, 2, 44, 6), question));
        TButton* yes = new TButton(TRect(3, 7, 13, 9), "~J~a", cmYes, bfDefault);
        dialog->Insert(yes);
        dialog->Insert(new TButton(TRect(15, 7, 25, 9), "~N~ein", cmNo, bfNormal));
        dialog->Insert(new TButton(TRect(27, 7, 41, 9), "~A~nzeigen", cmShowCopy, bfNormal));
        yes->Select();
        const std::uint16_t answer = Run(dialog);
        if (answer != cmShowCopy) return answer;
        ShowCopy(names[1]);
    }
}
