/*
 * Shows each text inside a modal dialog and compares the cells it covers with a drawn picture. The
 * check and the closing Esc are queued first, because ExecView returns only once the dialog has
 * ended.
 */
#include "platform/ui/dialogs/TStaticText.h"

#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "platform/ui/dialogs/TDialog.h"

using namespace dialog_test;

TEST(TStaticText, BreaksAtCarriageReturnsWrapsAtBlanksAndCentresMarkedLines) {
    struct Case {
        const char* what;
        // Single bytes as the screen font has them, so \x81 stands for the ü that the picture
        // spells in UTF-8.
        const char* text;
        const char* picture;
    };
    // The text is 16 columns wide and 4 rows high.
    const Case cases[] = {
        {"line breaks", "eins\rzwei\r\ndrei", R"(
eins            |
zwei            |
drei            |
                |
)"},
        {"wrapping at the last blank that fits", "Der Text ist zu lang f\x81r eine Zeile", R"(
Der Text ist zu |
lang für eine   |
Zeile           |
                |
)"},
        {"a word longer than the line is cut", "Unterschriftenmappe", R"(
Unterschriftenma|
ppe             |
                |
                |
)"},
        {"centred lines, also when wrapped", "\r\x03Velumar\r\x03zentriert auch im Umbruch", R"(
                |
    Velumar     |
 zentriert auch |
   im Umbruch   |
)"},
        {"empty lines and text beyond the last row", "a\r\rb\rc\rd", R"(
a               |
                |
b               |
c               |
)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogApp t;
        auto* dialog = new TDialog(TRect(0, 0, 20, 8), "");
        dialog->Insert(new TStaticText(TRect(2, 2, 18, 6), c.text));
        // The desktop starts one row below the top of the screen, so dialog rows 2 to 5 appear as
        // screen rows 3 to 6.
        t.Then([&] { EXPECT_TRUE(AreaIs(t.terminal, TRect(2, 3, 18, 7), c.picture)); });
        t.Keys("<Esc>");
        TProgram::DeskTop->ExecView(dialog);
        TView::Destroy(dialog);
    }
}
