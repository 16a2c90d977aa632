/*
 * Builds modal boxes on the desktop and answers with the command that closed them. The entry
 * points that read the desktop test CanRun first, then a rectangle is fitted to the desktop, a
 * TDialog is filled with controls and run by ExecView, and the dialog is destroyed. The
 * printf-style overloads only make the text and pass it on. A help context shared by the whole
 * file is copied into each message box as it is built; TMessageHelp sets and restores it, and
 * input boxes do not use it.
 */
#include "platform/ui/dialogs/MessageBox.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/text/GermanText.h"
#include "platform/text/Wipe.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/dialogs/TButton.h"
#include "platform/ui/dialogs/TDialog.h"
#include "platform/ui/dialogs/TInputLine.h"
#include "platform/ui/dialogs/TLabel.h"
#include "platform/ui/dialogs/TStaticText.h"

namespace {

// Indexed by the low two bits of the options, so the order must follow mfWarning to
// mfConfirmation.
const std::string titles[] = {"Warnung", "Fehler", "Information", text::Cp437Text("Bestätigung")};

struct ButtonKind {
    std::uint16_t flag;
    std::string_view title;
    std::uint16_t command;
};
// The order here is the order of the buttons on screen, and it decides which one is selected when
// several are chosen.
constexpr ButtonKind buttonKinds[] = {
    {mfYesButton, "~J~a", cmYes},
    {mfNoButton, "~N~ein", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Abbruch", cmCancel},
};

std::uint16_t messageHelpCtx = hcNoContext;

// Centred and OnDeskTop use DeskTop without a test of their own, so this has to come before
// either.
bool CanRun() {
    return TProgram::Application != nullptr && TProgram::DeskTop != nullptr;
}

// On a desktop of 80 by 23 a box of 40 by 9 lands at column 20, row 7. A box larger than the
// desktop gets a negative origin here, which OnDeskTop puts right later.
TRect Centred(int width, int height) {
    TRect r(0, 0, width, height);
    r.Move((TProgram::DeskTop->size.x - width) / 2, (TProgram::DeskTop->size.y - height) / 2);
    return r;
}

// Formats in two passes, one to measure and one to write. The first works on a copy, since
// vsnprintf uses up the argument list it is given. An error or an empty result gives an empty
// string.
std::string Format(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    // One byte more than the text for the closing null, which the returned string leaves out.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// A box at r, moved so that it fits on the desktop, or as much of it as fits, title first.
TRect OnDeskTop(const TRect& r) {
    return TRect(r).MoveInside(TProgram::DeskTop->GetExtent());
}

// Takes ownership of dialog, which is gone on return; whatever is needed from its controls must be
// read before that.
std::uint16_t Run(TDialog* dialog) {
    std::uint16_t result = TProgram::DeskTop->ExecView(dialog);
    TView::Destroy(dialog);
    return result;
}

} // namespace

// Each object restores the value it found, so they must end in the reverse order of their making,
// as local variables do.
TMessageHelp::TMessageHelp(std::uint16_t helpCtx) : saved_(messageHelpCtx) {
    messageHelpCtx = helpCtx;
}

TMessageHelp::~TMessageHelp() {
    messageHelpCtx = saved_;
}

std::uint16_t MessageBoxRect(const TRect& r, std::string_view text, std::uint16_t options) {
    if (!CanRun()) return cmCancel;
    auto* dialog = new TDialog(OnDeskTop(r), titles[options & 0x3]);
    dialog->helpCtx = messageHelpCtx;
    // In a box of 40 by 9 this leaves columns 3 to 37 and rows 2 to 5: 35 columns by 4 lines.
    dialog->Insert(new TStaticText(TRect(3, 2, dialog->size.x - 2, dialog->size.y - 3), text));

    std::vector<TButton*> buttons;
    TButton* first = nullptr;
    // Starts at -2 because every button adds its width and a gap of 2, one gap too many. Three
    // buttons of 10 give 34, so in a box 40 wide they start at column 3.
    int width = -2;
    for (const ButtonKind& kind : buttonKinds) {
        if (!(options & kind.flag)) continue;
        buttons.push_back(new TButton(TRect(0, 0, 10, 2), kind.title, kind.command, bfNormal));
        // The first chosen button is selected, unless mfNoByDefault is set and the No button,
        // coming later, takes its place.
        if (first == nullptr || ((options & mfNoByDefault) && kind.flag == mfNoButton))
            first = buttons.back();
        width += buttons.back()->size.x + 2;
    }
    int x = (dialog->size.x - width) / 2;
    for (TButton* button : buttons) {
        dialog->Insert(button);
        button->MoveTo(x, dialog->size.y - 3);
        x += button->size.x + 2;
    }
    if (first != nullptr) first->Select();
    return Run(dialog);
}

// The test is repeated here because Centred reads the desktop before MessageBoxRect can check it.
std::uint16_t MessageBox(std::string_view text, std::uint16_t options) {
    if (!CanRun()) return cmCancel;
    return MessageBoxRect(Centred(40, 9), text, options);
}

std::uint16_t MessageBox(std::uint16_t options, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return MessageBox(text, options);
}

std::uint16_t MessageBoxRect(const TRect& r, std::uint16_t options, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return MessageBoxRect(r, text, options);
}

// The text travels in a record laid out as TInputLine reads and writes it: a length byte, then the
// characters.
std::uint16_t InputBoxRect(const TRect& r, std::string_view title, std::string_view label, std::string& text,
                           int limit, bool masked) {
    if (!CanRun()) return cmCancel;
    auto* dialog = new TDialog(OnDeskTop(r), title);
    int labelWidth = CStrLen(label);
    auto* line = new TInputLine(TRect(4 + labelWidth, 2, dialog->size.x - 3, 3), limit);
    line->masked = masked;
    // A password never moves to a second buffer, so the one it has can be wiped at the end.
    if (masked) line->Data.reserve(static_cast<std::size_t>(limit));
    dialog->Insert(line);
    dialog->Insert(new TLabel(TRect(2, 2, 3 + labelWidth, 3), label, line));
    // In a box 60 wide O~K~ takes columns 36 to 45 and, moved by 12, Abbruch takes 48 to 57.
    TRect b(dialog->size.x - 24, dialog->size.y - 4, dialog->size.x - 14, dialog->size.y - 2);
    dialog->Insert(new TButton(b, "O~K~", cmOK, bfDefault));
    b.Move(12, 0);
    dialog->Insert(new TButton(b, "Abbruch", cmCancel, bfNormal));
    line->Select();

    // Sized for the input line alone; another control that carries data would need a larger
    // record.
    std::vector<std::uint8_t> rec(line->DataSize());
    // A starting text longer than the line is cut. MaxLen is at most 255, so the length fits its
    // byte.
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(line->MaxLen));
    rec[0] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length, rec.begin() + 1);
    dialog->SetData(rec.data());

    // Run would destroy the dialog before its data could be read, so the steps are done separately
    // here.
    std::uint16_t result = TProgram::DeskTop->ExecView(dialog);
    if (result != cmCancel) {
        dialog->GetData(rec.data());
        // A password goes into room made for all of it beforehand, never into a buffer that grows.
        if (masked && text.capacity() < static_cast<std::size_t>(limit)) {
            // Wiped before the reserve, which gives up the old buffer and could no longer reach
            // what was in it.
            text::WipeText(text);
            text.reserve(static_cast<std::size_t>(limit));
        }
        text.assign(reinterpret_cast<const char*>(rec.data() + 1), rec[0]);
    }
    // Done after a cancel as well, and before Destroy, while the line's buffer still exists.
    if (masked) {
        text::WipeText(line->Data);
        std::fill(rec.begin(), rec.end(), std::uint8_t{0});
    }
    TView::Destroy(dialog);
    return result;
}

std::uint16_t InputBox(std::string_view title, std::string_view label, std::string& text, int limit) {
    if (!CanRun()) return cmCancel;
    return InputBoxRect(Centred(60, 8), title, label, text, limit);
}

std::uint16_t PasswordBox(std::string_view title, std::string_view label, std::string& text, int limit) {
    if (!CanRun()) return cmCancel;
    return InputBoxRect(Centred(60, 8), title, label, text, limit, true);
}
