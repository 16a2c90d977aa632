/*
 * Shows one help topic as a scrollable page and lets the user move between topics. ShowTopic
 * copies a topic into lines_ and refs_ and resets offset and selection; Draw and RefAt translate
 * between those lines and view positions. User scrolling goes through the bars: code sets a bar's
 * value, and the bar's change broadcast brings delta_ up to date in HandleEvent. SwitchToTopic and
 * GoBack use history_ as a stack of earlier pages.
 */
#include "platform/ui/help/THelpViewer.h"

#include <algorithm>

#include "platform/text/GermanText.h"
#include "platform/ui/core/TScrollBar.h"

namespace {

// Lines before the topic's own text: its title and a blank line.
constexpr int HeadLines = 2;
// Columns left free before every line.
constexpr int Margin = 1;

} // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         std::unique_ptr<THelpFile> aFile, std::uint16_t context)
    : TView(bounds), hScrollBar_(aHScrollBar), vScrollBar_(aVScrollBar), file_(std::move(aFile)) {
    options |= ofSelectable;
    // The broadcasts carry the scroll bars' changes; without them delta_ would not follow the
    // bars.
    eventMask |= evBroadcast | evMouseWheel;
    growMode = gfGrowHiX | gfGrowHiY;
    ShowTopic(context);
}

// Leaves history_ alone, so both SwitchToTopic and GoBack can use it. Without a file or topic the
// page is the single line NoHelpText and has no references.
void THelpViewer::ShowTopic(std::uint16_t context) {
    context_ = context;
    lines_.clear();
    refs_.clear();
    const THelpTopic* topic = file_ ? file_->GetTopic(context) : nullptr;
    if (topic == nullptr) {
        lines_.emplace_back(NoHelpText);
    } else {
        lines_.push_back(topic->title);
        lines_.emplace_back();
        lines_.insert(lines_.end(), topic->lines.begin(), topic->lines.end());
        for (THelpCrossRef ref : topic->crossRefs) {
            ref.line += HeadLines;
            refs_.push_back(ref);
        }
    }
    delta_ = TPoint{0, 0};
    selected_ = refs_.empty() ? -1 : 0;
    SetLimits();
    DrawView();
}

int THelpViewer::MaxLineWidth() const {
    std::size_t width = 0;
    for (const std::string& line : lines_)
        width = std::max(width, line.size());
    return static_cast<int>(width) + Margin;
}

// Must run whenever the lines or the view size change. With a widest line of 80, the margin and a
// view 64 wide, maxX is 81 - 64 = 17; content that fits gives 0.
void THelpViewer::SetLimits() {
    int maxX = std::max(0, MaxLineWidth() - size.x);
    int maxY = std::max(0, static_cast<int>(lines_.size()) - size.y);
    delta_.x = std::min(delta_.x, maxX);
    delta_.y = std::min(delta_.y, maxY);
    if (hScrollBar_) hScrollBar_->SetParams(delta_.x, 0, maxX, std::max(1, size.x - 1), 1);
    if (vScrollBar_) vScrollBar_->SetParams(delta_.y, 0, maxY, std::max(1, size.y - 1), 1);
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    SetLimits();
}

void THelpViewer::Draw() {
    const TAttrPair normal = GetColor(1);
    const TAttrPair link = GetColor(2);
    const TAttrPair chosen = GetColor(3);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer buf;
        buf.MoveChar(0, ' ', static_cast<std::uint8_t>(normal), size.x);
        const int lineNo = y + delta_.y;
        if (lineNo < static_cast<int>(lines_.size())) {
            const std::string& line = lines_[static_cast<std::size_t>(lineNo)];
            for (int x = 0; x < size.x; ++x) {
                // With no sideways scrolling, x = 0 yields column -1, which stays blank as the
                // margin.
                int column = x + delta_.x - Margin;
                if (column >= 0 && column < static_cast<int>(line.size()))
                    buf.PutChar(x, static_cast<std::uint8_t>(line[static_cast<std::size_t>(column)]));
            }
            // References only recolour cells, so this follows the text. A span partly scrolled out
            // is clipped cell by cell.
            for (std::size_t i = 0; i < refs_.size(); ++i) {
                const THelpCrossRef& ref = refs_[i];
                if (ref.line != lineNo) continue;
                const TAttrPair colour = static_cast<int>(i) == selected_ ? chosen : link;
                for (int column = ref.column; column < ref.column + ref.length; ++column) {
                    int x = column + Margin - delta_.x;
                    if (x >= 0 && x < size.x) buf.PutAttribute(x, static_cast<std::uint8_t>(colour));
                }
            }
        }
        WriteLine(0, y, size.x, 1, buf);
    }
}

TPalette& THelpViewer::GetPalette() const {
    static TPalette palette(std::string_view("\x06\x07\x08", 3));
    return palette;
}

void THelpViewer::MakeVisible(const THelpCrossRef& ref) {
    if (vScrollBar_) {
        if (ref.line < delta_.y)
            vScrollBar_->SetValue(ref.line);
        else if (ref.line >= delta_.y + size.y)
            vScrollBar_->SetValue(ref.line - size.y + 1);
    }
    if (hScrollBar_) {
        int start = ref.column + Margin, end = start + ref.length;
        if (start < delta_.x)
            hScrollBar_->SetValue(start - Margin);
        else if (end > delta_.x + size.x)
            hScrollBar_->SetValue(end - size.x);
    }
}

void THelpViewer::Select(int index) {
    if (refs_.empty()) return;
    const int count = static_cast<int>(refs_.size());
    // Wraps at both ends. The added count is needed because % keeps the sign: with 3 references,
    // -1 becomes 2, and 3 becomes 0.
    selected_ = ((index % count) + count) % count;
    MakeVisible(refs_[static_cast<std::size_t>(selected_)]);
    DrawView();
}

// Reverses the mapping used in Draw, so margin and offset must be treated alike in both. Returns
// -1 when no reference is hit.
int THelpViewer::RefAt(TPoint where) const {
    const int lineNo = where.y + delta_.y;
    const int column = where.x + delta_.x - Margin;
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        const THelpCrossRef& ref = refs_[i];
        if (ref.line == lineNo && column >= ref.column && column < ref.column + ref.length)
            return static_cast<int>(i);
    }
    return -1;
}

void THelpViewer::SwitchToTopic(std::uint16_t context) {
    // Saved first, because ShowTopic overwrites all three values.
    history_.push_back({context_, delta_, selected_});
    ShowTopic(context);
}

bool THelpViewer::GoBack() {
    if (history_.empty()) return false;
    Visit visit = history_.back();
    history_.pop_back();
    ShowTopic(visit.context);
    // Set after ShowTopic, which resets the offset and selection. SetLimits then clamps the
    // offset, as the view may have shrunk since the visit was stored.
    delta_ = visit.delta;
    SetLimits();
    if (visit.selected >= 0 && visit.selected < static_cast<int>(refs_.size())) selected_ = visit.selected;
    DrawView();
    return true;
}

void THelpViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.what) {
    case evKeyDown:
        switch (event.keyDown.keyCode) {
        case kbTab:
            Select(selected_ + 1);
            break;
        case kbShiftTab:
            Select(selected_ - 1);
            break;
        case kbEnter:
            // Returns without clearing the event, so Enter remains available to others on a page
            // without references.
            if (selected_ < 0) return;
            SwitchToTopic(refs_[static_cast<std::size_t>(selected_)].target);
            break;
        case kbAltF1:
        case kbBack:
            GoBack();
            break;
        default:
            return;
        }
        ClearEvent(event);
        break;
    case evMouseDown: {
        int hit = RefAt(MakeLocal(event.mouse.where));
        if (hit >= 0) {
            // A single click only selects; the double click flag decides about following.
            Select(hit);
            if (event.mouse.eventFlags & meDoubleClick)
                SwitchToTopic(refs_[static_cast<std::size_t>(hit)].target);
        }
        ClearEvent(event);
        break;
    }
    case evMouseWheel:
        if (vScrollBar_) vScrollBar_->SetValue(vScrollBar_->value + 3 * event.mouse.wheel);
        ClearEvent(event);
        break;
    case evBroadcast:
        if (event.message.command == cmScrollBarChanged &&
            (event.message.infoPtr == hScrollBar_ || event.message.infoPtr == vScrollBar_)) {
            // Both offsets are read again, whichever bar reported the change.
            if (hScrollBar_) delta_.x = hScrollBar_->value;
            if (vScrollBar_) delta_.y = vScrollBar_->value;
            DrawView();
        }
        break;
    default:
        break;
    }
}
