/*
 * Carries the base behaviour of a view: geometry, clipped drawing, colour lookup, cursor, state
 * flags, focus, event access and command state. A view's origin is relative to its owner, so
 * global positions, colours and events are found by walking up the owner chain. Moves and
 * visibility changes update the fields first; then the area left behind is repainted by the
 * owner's subviews from Next() on, through a narrowed owner clip. The command set and its changed
 * flag are shared by all views, and TProgram::UpdateScreen turns the flag into a single broadcast
 * before a frame.
 */
#include "platform/ui/core/TView.h"

#include <algorithm>
#include <climits>

#include "platform/ui/core/Dispatch.h"
#include "platform/ui/core/TGroup.h"
#include "platform/ui/core/TProgram.h"
#include "platform/ui/core/TViewWriter.h"

namespace {

// Commands 0 to 255 start enabled except the five window commands, which stay off until something
// enables them.
TCommandSet StartCommands() {
    TCommandSet all;
    for (int i = 0; i < 256; ++i)
        all.EnableCmd(static_cast<std::uint16_t>(i));
    all -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
    return all;
}

// Built on the first call, so it is ready even when used during static initialization.
TCommandSet& CurCommandSet() {
    static TCommandSet commands = StartCommands();
    return commands;
}

// Raised only when the set really changes. UpdateScreen clears it before broadcasting, so a change
// made by a handler of that broadcast is reported with the next frame.
bool commandSetChanged = false;

// Accepts min above max, where std::clamp would be undefined; the result is then one of the two
// limits.
int Range(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

} // namespace

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

// Unlinks the view so the owner keeps no pointer to it. The derived parts are already gone here,
// so virtual calls on this view reach TView's versions.
TView::~TView() {
    if (owner) owner->Delete(this);
}

// --- Geometry.

TRect TView::GetBounds() const {
    return TRect(origin, origin + size);
}

TRect TView::GetExtent() const {
    return TRect(0, 0, size.x, size.y);
}

// Intersects in the owner's coordinates, then shifts to the view's own. A 10 by 4 view at (5,2)
// under an owner clip of (0,0)-(8,20) gives (5,2)-(8,6), returned as (0,0)-(3,4).
TRect TView::GetClipRect() const {
    TRect clip = GetBounds();
    if (owner) clip.Intersect(owner->clip);
    clip.Move(-origin.x, -origin.y);
    return clip;
}

void TView::SetBounds(const TRect& bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    max = owner ? owner->size : TPoint{INT_MAX, INT_MAX};
}

// Limits the size while keeping the top left corner. Unchanged bounds return early, without any
// drawing.
void TView::Locate(TRect bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + Range(bounds.Width(), min.x, max.x);
    bounds.b.y = bounds.a.y + Range(bounds.Height(), min.y, max.y);
    TRect r = GetBounds();
    if (bounds == r) return;
    ChangeBounds(bounds);
    // ChangeBounds has drawn the view at its new place, so without a shadow only the old area
    // needs repainting. A shadow lies outside the bounds, so then old and new area are joined and
    // extended by ShadowSize.
    if (owner && (state & sfVisible)) {
        if (state & sfShadow) {
            r.Union(bounds);
            r.b += ShadowSize;
        }
        DrawUnderRect(r, nullptr);
    }
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

// Expects the owner to have its new size already, with delta as the growth; s - d is therefore the
// old size. With gfGrowRel an edge scales in proportion, rounded: edge 10 in an owner growing from
// 80 to 100 becomes (1000 + 40) / 80 = 13. An old size of zero or less falls back to adding delta,
// which avoids dividing by zero.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    auto grow = [this](int& edge, int s, int d) {
        if ((growMode & gfGrowRel) && s - d > 0)
            edge = (edge * s + ((s - d) >> 1)) / (s - d);
        else
            edge += d;
    };
    int sx = owner ? owner->size.x : 0;
    int sy = owner ? owner->size.y : 0;
    if (growMode & gfGrowLoX) grow(bounds.a.x, sx, delta.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, sx, delta.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, sy, delta.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, sy, delta.y);
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + Range(bounds.Width(), min.x, max.x);
    bounds.b.y = bounds.a.y + Range(bounds.Height(), min.y, max.y);
}

void TView::GrowTo(int x, int y) {
    Locate(TRect(origin.x, origin.y, origin.x + x, origin.y + y));
}

void TView::MoveTo(int x, int y) {
    Locate(TRect(x, y, x + size.x, y + size.y));
}

// Adds the view's own origin too: point (1,1) in a view at (2,1), inside a window at (10,5),
// inside a desktop at (0,1), becomes (13,8).
TPoint TView::MakeGlobal(TPoint source) const {
    for (const TView* v = this; v != nullptr; v = v->owner)
        source += v->origin;
    return source;
}

TPoint TView::MakeLocal(TPoint source) const {
    return source - MakeGlobal({0, 0});
}

bool TView::MouseInView(TPoint mouse) const {
    return GetExtent().Contains(MakeLocal(mouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
    return (state & sfVisible) && MouseInView(event.mouse.where);
}

// --- Drawing.

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(GetColor(1)), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
    if (state & sfExposed) Draw();
}

bool TView::Exposed() const {
    return TViewWriter::Exposed(this);
}

TPalette& TView::GetPalette() const {
    static TPalette none;
    return none;
}

// Each non-empty palette on the way up translates the index once more. Colour 1 of a frame becomes
// 1 through cpFrame, 8 through cpBlueWindow and attribute 0x17 through cpAppColor. Index 0 or one
// past a palette's end gives errorAttr.
std::uint8_t TView::MapColor(std::uint8_t color) const {
    if (color == 0) return errorAttr;
    for (const TView* v = this; v != nullptr; v = v->owner) {
        const TPalette& p = v->GetPalette();
        if (p.Size() == 0) continue;
        if (color > p.Size()) return errorAttr;
        color = p[color];
        if (color == 0) return errorAttr;
    }
    return color;
}

TAttrPair TView::GetColor(std::uint16_t color) const {
    TAttrPair pair = MapColor(static_cast<std::uint8_t>(color & 0xFF));
    // An empty high byte stays 0; mapping it would put errorAttr there.
    if (color >> 8) pair |= static_cast<TAttrPair>(MapColor(static_cast<std::uint8_t>(color >> 8)) << 8);
    return pair;
}

// The stride of 0 makes every one of the h rows show the same buffer row.
void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    w = std::min(w, maxViewWidth);
    TViewWriter::WriteRows(this, x, y, w, h, buf.Data(w), 0);
}

// The test for w also protects the division below. A w above maxViewWidth leaves no rows, so
// nothing is written.
void TView::WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
    if (w <= 0) return;
    // Rows past the end of the buffer do not exist.
    h = std::min(h, maxViewWidth / w);
    WriteBuf(x, y, w, h, buf.Data(w * h));
}

void TView::WriteBuf(int x, int y, int w, int h, const term::Cell* cells) {
    if (w <= 0) return;
    TViewWriter::WriteRows(this, x, y, w, h, cells, w);
}

void TView::WriteChar(int x, int y, std::uint8_t ch, std::uint8_t color, int count) {
    if (count <= 0) return;
    TDrawBuffer b;
    b.MoveChar(0, ch, MapColor(color), count);
    count = std::min(count, maxViewWidth);
    TViewWriter::Write(this, x, y, count, b.Data(count));
}

// The width comes from the cell count MoveStr returns, not from the length of str.
void TView::WriteStr(int x, int y, std::string_view str, std::uint8_t color) {
    TDrawBuffer b;
    int n = b.MoveStr(0, str, MapColor(color));
    TViewWriter::Write(this, x, y, n, b.Data(n));
}

void TView::DrawShow(TView* lastView) {
    DrawView();
    if (state & sfShadow) DrawUnderView(true, lastView);
}

void TView::DrawHide(TView* lastView) {
    DrawUnderView((state & sfShadow) != 0, lastView);
}

void TView::DrawUnderView(bool doShadow, TView* lastView) {
    TRect r = GetBounds();
    if (doShadow) r.b += ShadowSize;
    DrawUnderRect(r, lastView);
}

// Needs an owner; SetState and Locate check for one before coming here. The owner's clip is shared
// by its subviews, so it must be restored afterwards.
void TView::DrawUnderRect(TRect r, TView* lastView) {
    TRect saved = owner->clip;
    owner->clip.Intersect(r);
    owner->DrawSubViews(Next(), lastView);
    owner->clip = saved;
}

// --- Cursor.

void TView::SetCursor(int x, int y) {
    cursor = {x, y};
}

void TView::ShowCursor() {
    SetState(sfCursorVis, true);
}

void TView::HideCursor() {
    SetState(sfCursorVis, false);
}

void TView::NormalCursor() {
    SetState(sfCursorIns, false);
}

void TView::BlockCursor() {
    SetState(sfCursorIns, true);
}

// A view without focus must leave the terminal's cursor alone, since it belongs to another view. A
// focused one whose cursor cell is covered or clipped hides it.
void TView::DrawCursor() {
    if (!(state & sfFocused) || TProgram::Application == nullptr) return;
    TPoint at{0, 0};
    term::CursorShape shape = term::CursorShape::Hidden;
    if ((state & sfCursorVis) && TViewWriter::CellVisible(this, cursor)) {
        at = MakeGlobal(cursor);
        shape = (state & sfCursorIns) ? term::CursorShape::Overwrite : term::CursorShape::Insert;
    }
    TProgram::Application->Terminal().SetCursor(at.x, at.y, shape);
}

// --- State, Z-order and focus.

void TView::SetState(std::uint16_t aState, bool enable) {
    if (enable)
        state |= aState;
    else
        state &= static_cast<std::uint16_t>(~aState);
    if (owner == nullptr) return;
    switch (aState) {
    case sfVisible:
        // Comes before DrawShow, because DrawView draws nothing without sfExposed.
        if (owner->state & sfExposed) SetState(sfExposed, enable);
        if (enable)
            DrawShow(nullptr);
        else
            DrawHide(nullptr);
        if (options & ofSelectable) owner->ResetCurrent();
        break;
    case sfCursorVis:
    case sfCursorIns:
        DrawCursor();
        break;
    case sfShadow:
        // Includes the shadow area even when the flag was just cleared, so that the old shadow is
        // wiped.
        DrawUnderView(true, nullptr);
        break;
    case sfFocused:
        DrawCursor();
        Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    default:
        break;
    }
}

void TView::Show() {
    if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (state & sfVisible) SetState(sfVisible, false);
}

// With ofTopSelect the view becomes current indirectly: PutInFrontOf ends in ResetCurrent, which
// picks the frontmost visible selectable subview.
void TView::Select() {
    if (!(options & ofSelectable)) return;
    if (options & ofTopSelect)
        MakeFirst();
    else if (owner)
        owner->SetCurrent(this, normalSelect);
}

// Unlike Select, this can be refused: the owners are focused first, then a current sibling with
// ofValidate must agree to release the focus.
bool TView::Focus() {
    if ((state & (sfSelected | sfModal)) || owner == nullptr) return true;
    if (!owner->Focus()) return false;
    TView* cur = owner->current;
    if (cur && (cur->options & ofValidate) && !cur->Valid(cmReleasedFocus)) return false;
    Select();
    return true;
}

void TView::MakeFirst() {
    if (owner) PutInFrontOf(owner->First());
}

// A null target means the back. A target that already follows this view, or belongs to another
// owner, changes nothing.
void TView::PutInFrontOf(TView* target) {
    if (owner == nullptr || target == this || target == Next() || (target && target->owner != owner)) {
        // Already in place; a top-selecting view still has to become current.
        if (owner && target == this && (options & ofSelectable)) owner->ResetCurrent();
        return;
    }
    if (!(state & sfVisible)) {
        owner->RemoveView(this);
        owner->InsertView(this, target);
    } else {
        // Sent back or brought forward, the view and its shadow are drawn again in the new order,
        // with the views now in front of it and their shadows over it.
        owner->RemoveView(this);
        owner->InsertView(this, target);
        TRect r = GetBounds();
        if (state & sfShadow) r.b += ShadowSize;
        const TRect saved = owner->clip;
        owner->clip.Intersect(r);
        owner->Redraw();
        owner->clip = saved;
    }
    if (options & ofSelectable) owner->ResetCurrent();
}

// A view set in TheTopView wins; otherwise the nearest modal view from here outwards, or null.
TView* TView::TopView() {
    if (TheTopView()) return TheTopView();
    TView* p = this;
    while (p && !(p->state & sfModal))
        p = p->owner;
    return p;
}

// --- Events.

void TView::HandleEvent(TEvent& event) {
    if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
        Select();
        // The press that selects a view is used up by that, unless ofFirstClick lets a derived
        // class act on it as well. If selecting failed, the press is dropped.
        if (!(state & sfSelected) || !(options & ofFirstClick)) ClearEvent(event);
    }
}

// Requests climb to the program at the root. A view without an owner asks the application
// directly, and the comparison with this prevents endless recursion.
void TView::GetEvent(TEvent& event) {
    if (owner)
        owner->GetEvent(event);
    else if (TProgram::Application && TProgram::Application != this)
        TProgram::Application->GetEvent(event);
    else
        event.what = evNothing;
}

void TView::PutEvent(const TEvent& event) {
    if (owner)
        owner->PutEvent(event);
    else if (TProgram::Application && TProgram::Application != this)
        TProgram::Application->PutEvent(event);
}

// Leaves this view in infoPtr as the one that handled the event; Message returns it.
void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    event.message.infoPtr = this;
}

// For loops that track a held button. Events outside mask are taken and lost, and a release
// returns false even when mask includes evMouseUp.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    do {
        GetEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

void TView::KeyEvent(TEvent& event) {
    do {
        GetEvent(event);
    } while (event.what != evKeyDown);
}

void TView::EndModal(std::uint16_t command) {
    TView* top = TopView();
    if (top && top != this) top->EndModal(command);
}

std::uint16_t TView::Execute() {
    return cmCancel;
}

bool TView::Valid(std::uint16_t) {
    return true;
}

// --- Command sets.

bool TView::CommandEnabled(std::uint16_t command) {
    // The set holds only commands up to 255; higher ones cannot be disabled.
    return command > 255 || CurCommandSet().Has(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
    SetCommands(CurCommandSet() | commands);
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet next = CurCommandSet();
    next -= commands;
    SetCommands(next);
}

// The editors set a dozen commands after every key: one bit is looked at, not whole sets.
void TView::EnableCommand(std::uint16_t command) {
    if (command > 255 || CurCommandSet().Has(command)) return;
    CurCommandSet().EnableCmd(command);
    commandSetChanged = true;
}

void TView::DisableCommand(std::uint16_t command) {
    if (!CurCommandSet().Has(command)) return;
    CurCommandSet().DisableCmd(command);
    commandSetChanged = true;
}

void TView::SetCmdState(const TCommandSet& commands, bool enable) {
    if (enable)
        EnableCommands(commands);
    else
        DisableCommands(commands);
}

void TView::SetCmdState(std::uint16_t command, bool enable) {
    SetCmdState(TCommandSet{command}, enable);
}

void TView::GetCommands(TCommandSet& commands) {
    commands = CurCommandSet();
}

void TView::SetCommands(const TCommandSet& commands) {
    if (commands == CurCommandSet()) return;
    CurCommandSet() = commands;
    commandSetChanged = true;
}

bool TView::CommandSetChanged() {
    return commandSetChanged;
}

void TView::ClearCommandSetChanged() {
    commandSetChanged = false;
}

void TView::InitCommands() {
    SetCommands(StartCommands());
}

// --- Data and help.

std::size_t TView::DataSize() {
    return 0;
}

void TView::GetData(void*) {}

void TView::SetData(const void*) {}

std::uint16_t TView::GetHelpCtx() {
    return (state & sfDragging) ? hcDragging : helpCtx;
}

// The view leaves its owner at once, but during a dispatch its deletion is deferred, because one
// of its own methods may still be running.
void TView::Destroy(TView* view) {
    if (view == nullptr) return;
    if (view->owner) view->owner->Delete(view);
    if (TDispatchGuard::Active())
        TDispatchGuard::Defer(view);
    else
        delete view;
}

// Returns the view that cleared the event, or null when nobody did. Handlers must use ClearEvent:
// setting evNothing alone would return the caller's own infoPtr as if it were a view.
TView* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    TDispatchGuard guard;
    receiver->HandleEvent(event);
    return event.what == evNothing ? static_cast<TView*>(event.message.infoPtr) : nullptr;
}

TView* Message(TGroup* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    return Message(static_cast<TView*>(receiver), what, command, infoPtr);
}
