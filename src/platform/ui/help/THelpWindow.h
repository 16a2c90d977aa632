#pragma once
// The help window "Hilfe": a help viewer with two scroll bars in the help colours of the
// application palette (entries 64 to 71).
#include <cstdint>
#include <memory>

#include "platform/ui/core/TWindow.h"
#include "platform/ui/help/HelpFile.h"

class THelpViewer;

class THelpWindow : public TWindow {
public:
    /// A centred window on context's topic of file, which it keeps until it is destroyed.
    THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context);

    /// Frame passive, frame active, frame icons, scroll-bar page, scroll-bar controls, normal
    /// text, cross-reference, selected cross-reference: application entries 64 to 71.
    TPalette& GetPalette() const override;
    /// Esc, and closing a modal help window, end its loop with cmCancel.
    void HandleEvent(TEvent& event) override;

    THelpViewer* viewer; ///< the page inside the frame
};
