#pragma once
// The scrolling page of a help window: one topic with its title, the cross-references to step
// through and follow, and the way back to the topics seen before.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/GermanText.h"
#include "platform/ui/core/TView.h"
#include "platform/ui/help/HelpFile.h"

class TScrollBar;

/// Shown for a help context that has no topic (CP437).
inline const std::string NoHelpText = text::Cp437Text("Zur Zeit keine Hilfe verfügbar!");

class THelpViewer : public TView {
public:
    /// A page over bounds showing context's topic of file, scrolled by the two bars (either may be none).
    THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                std::unique_ptr<THelpFile> aFile, std::uint16_t context);

    /// Title, a blank line and the text; cross-references in their own colours.
    void Draw() override;
    /// Normal text, cross-reference, selected cross-reference.
    TPalette& GetPalette() const override;
    /// Tab and Shift-Tab step through the cross-references, Enter or a double click follows one,
    /// Alt-F1 or Backspace goes back; the bars scroll, the wheel too.
    void HandleEvent(TEvent& event) override;
    /// Keeps the scroll ranges in step with the new size.
    void ChangeBounds(const TRect& bounds) override;

    /// Shows context's topic, remembering the current one for GoBack.
    void SwitchToTopic(std::uint16_t context);
    /// Returns to the topic shown before the last switch; false when there is none.
    bool GoBack();
    /// The context whose topic is shown.
    std::uint16_t Context() const { return context_; }
    /// The selected cross-reference (index in the topic's list), or -1 when it has none.
    int Selected() const { return selected_; }

private:
    struct Visit {
        std::uint16_t context;
        TPoint delta;
        int selected;
    };

    void ShowTopic(std::uint16_t context);
    void SetLimits();
    void Select(int index);
    void MakeVisible(const THelpCrossRef& ref);
    int RefAt(TPoint where) const;
    int MaxLineWidth() const;

    TScrollBar* hScrollBar_;
    TScrollBar* vScrollBar_;
    std::unique_ptr<THelpFile> file_;
    std::uint16_t context_ = 0;
    std::vector<std::string> lines_;  // what is shown: title, blank line, text
    std::vector<THelpCrossRef> refs_; // in the coordinates of lines_
    TPoint delta_;
    int selected_ = -1;
    std::vector<Visit> history_;
};
