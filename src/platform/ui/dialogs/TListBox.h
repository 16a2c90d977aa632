#pragma once
// List viewers over a list of CP437 strings: TListBox shows them in the given order,
// TSortedListBox keeps them sorted and jumps to the item that starts with the typed letters.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialogs/TListViewer.h"

/// The data slice of a list box: the list to show (none: keep the current one) and the
/// focused item.
struct TListBoxRec {
    const std::vector<std::string>* items = nullptr;
    std::uint16_t selection = 0;
};

class TListBox : public TListViewer {
public:
    /// A list box of aNumCols columns; the vertical scroll bar may be none.
    TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);

    /// Shows a copy of aList, focusing its first item.
    virtual void NewList(const std::vector<std::string>& aList);
    /// The strings shown.
    const std::vector<std::string>& List() const { return items_; }
    /// The string of item, cut to maxLen.
    std::string GetText(int item, int maxLen) override;
    /// sizeof(TListBoxRec).
    std::size_t DataSize() override;
    /// Writes the focused item into the record's selection; the record's list stays.
    void GetData(void* rec) override;
    /// Shows the record's list (when given) and focuses its selection.
    void SetData(const void* rec) override;

protected:
    std::vector<std::string> items_; ///< the strings, CP437
};

class TSortedListBox : public TListBox {
public:
    /// A sorted list box; the vertical scroll bar may be none.
    TSortedListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);

    /// Shows a copy of aList sorted without regard to case.
    void NewList(const std::vector<std::string>& aList) override;
    /// Typed letters extend a search prefix and focus the first item that starts with it
    /// (a letter no item continues with is ignored); Backspace shortens it and searches again;
    /// keys that move the focus otherwise start a new prefix.
    void HandleEvent(TEvent& event) override;
    /// Draws the list with the cursor after the matched prefix.
    void Draw() override;

private:
    int Search(std::string_view prefix);

    std::string prefix_;
};
