#pragma once
// The base of every visible thing: a rectangle in its owner that draws itself and handles events.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/term/ScreenBuffer.h"
#include "platform/ui/core/Commands.h"
#include "platform/ui/core/Event.h"
#include "platform/ui/core/Geometry.h"
#include "platform/ui/core/TDrawBuffer.h"
#include "platform/ui/core/TPalette.h"

class TGroup;

// State flags (TView::state).
constexpr std::uint16_t sfVisible = 0x001;
constexpr std::uint16_t sfCursorVis = 0x002;
constexpr std::uint16_t sfCursorIns = 0x004; ///< block cursor (overwrite) instead of the line
constexpr std::uint16_t sfShadow = 0x008;
constexpr std::uint16_t sfActive = 0x010;
constexpr std::uint16_t sfSelected = 0x020;
constexpr std::uint16_t sfFocused = 0x040;
constexpr std::uint16_t sfDragging = 0x080;
constexpr std::uint16_t sfDisabled = 0x100;
constexpr std::uint16_t sfModal = 0x200;
constexpr std::uint16_t sfDefault = 0x400;
constexpr std::uint16_t sfExposed = 0x800; ///< part of the application's visible tree

// Options (TView::options).
constexpr std::uint16_t ofSelectable = 0x001;
constexpr std::uint16_t ofTopSelect = 0x002;
constexpr std::uint16_t ofFirstClick = 0x004;
constexpr std::uint16_t ofFramed = 0x008;
constexpr std::uint16_t ofPreProcess = 0x010;
constexpr std::uint16_t ofPostProcess = 0x020;
constexpr std::uint16_t ofBuffered = 0x040;
constexpr std::uint16_t ofTileable = 0x080;
constexpr std::uint16_t ofCenterX = 0x100;
constexpr std::uint16_t ofCenterY = 0x200;
constexpr std::uint16_t ofCentered = 0x300;
constexpr std::uint16_t ofValidate = 0x400; ///< asked Valid(cmReleasedFocus) before focus leaves it

// Grow modes (TView::growMode): which edges follow the owner's bottom-right corner.
constexpr std::uint8_t gfGrowLoX = 0x01;
constexpr std::uint8_t gfGrowLoY = 0x02;
constexpr std::uint8_t gfGrowHiX = 0x04;
constexpr std::uint8_t gfGrowHiY = 0x08;
constexpr std::uint8_t gfGrowAll = 0x0F;
constexpr std::uint8_t gfGrowRel = 0x10; ///< edges keep their proportion of the owner's size

// Drag modes (TView::dragMode).
constexpr std::uint8_t dmDragMove = 0x01;
constexpr std::uint8_t dmDragGrow = 0x02;
constexpr std::uint8_t dmLimitLoX = 0x10;
constexpr std::uint8_t dmLimitLoY = 0x20;
constexpr std::uint8_t dmLimitHiX = 0x40;
constexpr std::uint8_t dmLimitHiY = 0x80;
constexpr std::uint8_t dmLimitAll = 0xF0;

/// Size of the shadow a view with sfShadow casts to its right and below.
constexpr TPoint ShadowSize{2, 1};
/// Attribute of cells in a shadow.
constexpr std::uint8_t ShadowAttr = 0x08;

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // --- Fields, in the framework's style; links and bounds change only through the operations.
    TGroup* owner = nullptr;             ///< the group this view is inserted in, or none
    TPoint origin;                       ///< top left corner in the owner's coordinates
    TPoint size;                         ///< width and height
    TPoint cursor;                       ///< text cursor position in the view's coordinates
    std::uint8_t growMode = 0;           ///< gf* flags
    std::uint8_t dragMode = dmLimitLoY;  ///< dm* flags
    std::uint16_t helpCtx = hcNoContext; ///< help context of this view
    std::uint16_t state = sfVisible;     ///< sf* flags; change them through SetState
    std::uint16_t options = 0;           ///< of* flags
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand; ///< event kinds this view takes

    // --- Geometry.
    /// The view's rectangle in its owner's coordinates.
    TRect GetBounds() const;
    /// The view's rectangle in its own coordinates: (0, 0) to size.
    TRect GetExtent() const;
    /// The part of the view that its owners' clip rectangles leave, in its own coordinates.
    TRect GetClipRect() const;
    /// Moves and sizes the view within the size limits and redraws what changed.
    void Locate(TRect bounds);
    /// Takes new bounds and redraws; groups let their subviews follow by their grow modes.
    virtual void ChangeBounds(const TRect& bounds);
    /// The bounds this view gets when its owner's size changes by delta (grow mode, size limits).
    virtual void CalcBounds(TRect& bounds, TPoint delta);
    /// Smallest and largest size the view may take; by default none and the owner's size.
    virtual void SizeLimits(TPoint& min, TPoint& max);
    /// Locate with a new size, keeping the origin.
    void GrowTo(int x, int y);
    /// Locate with a new origin, keeping the size.
    void MoveTo(int x, int y);
    /// Sets origin and size without drawing.
    void SetBounds(const TRect& bounds);
    /// A point in this view's coordinates converted to screen coordinates.
    TPoint MakeGlobal(TPoint source) const;
    /// A point in screen coordinates converted to this view's coordinates.
    TPoint MakeLocal(TPoint source) const;
    /// True when the screen point lies inside the view.
    bool MouseInView(TPoint mouse) const;
    /// True when the mouse event lies inside the visible view.
    bool ContainsMouse(const TEvent& event) const;

    // --- Drawing.
    /// Draws the whole view; the default fills it with blanks in colour 1.
    virtual void Draw();
    /// Draws the view when it is part of the visible tree.
    void DrawView();
    /// True when any cell of the view can be seen on the screen.
    bool Exposed() const;
    /// The view's palette; an empty palette passes colour indices through to the owner.
    virtual TPalette& GetPalette() const;
    /// Maps a colour index through this view's and its owners' palettes to an attribute.
    std::uint8_t MapColor(std::uint8_t color) const;
    /// Maps both bytes of a colour pair (low: normal, high: hot) to attributes.
    TAttrPair GetColor(std::uint16_t color) const;
    /// Writes w cells of buf on each of the rows y .. y + h - 1.
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    /// Writes h rows of w cells each, taken one after another from buf.
    void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
    /// Writes h rows of w cells each, taken one after another from cells.
    void WriteBuf(int x, int y, int w, int h, const term::Cell* cells);
    /// Writes count copies of ch in the mapped colour index color.
    void WriteChar(int x, int y, std::uint8_t ch, std::uint8_t color, int count);
    /// Writes the bytes of str in the mapped colour index color.
    void WriteStr(int x, int y, std::string_view str, std::uint8_t color);

    // --- Cursor.
    /// Moves the text cursor (view coordinates).
    void SetCursor(int x, int y);
    /// Shows the text cursor while the view has the focus.
    void ShowCursor();
    /// Hides the text cursor.
    void HideCursor();
    /// Line-shaped cursor (insert).
    void NormalCursor();
    /// Block-shaped cursor (overwrite).
    void BlockCursor();
    /// Places the terminal's cursor for this view if it has the focus, else leaves it alone.
    virtual void DrawCursor();

    // --- State, Z-order and focus.
    /// Sets or clears state flags and does what follows (drawing, focus, broadcasts).
    virtual void SetState(std::uint16_t aState, bool enable);
    /// True when every flag of aState is set.
    bool GetState(std::uint16_t aState) const { return (state & aState) == aState; }
    /// Makes the view visible.
    void Show();
    /// Makes the view invisible; what it covered is redrawn.
    void Hide();
    /// Makes the view its owner's current view (and the topmost with ofTopSelect).
    void Select();
    /// Gives the view the focus when the views that lose it agree; false when one refused.
    bool Focus();
    /// Puts the view in front of all its siblings.
    void MakeFirst();
    /// Puts the view directly in front of target (behind all siblings when target is none).
    void PutInFrontOf(TView* target);
    /// The sibling directly behind this view, or none.
    TView* Next() const { return nextView_; }
    /// The sibling directly in front of this view, or none.
    TView* Prev() const { return prevView_; }
    /// The innermost modal view that contains this one (or the application).
    TView* TopView();

    // --- Events.
    /// Handles an event; the default selects a selectable view on a mouse press.
    virtual void HandleEvent(TEvent& event);
    /// The next event, from the owner and in the end from the application.
    virtual void GetEvent(TEvent& event);
    /// Queues an event for the next GetEvent.
    virtual void PutEvent(const TEvent& event);
    /// Marks an event handled by this view.
    void ClearEvent(TEvent& event);
    /// Takes events until one of mask or a mouse release; false on the release.
    bool MouseEvent(TEvent& event, std::uint16_t mask);
    /// Takes events until a key press.
    void KeyEvent(TEvent& event);
    /// Ends the innermost modal loop with command.
    virtual void EndModal(std::uint16_t command);
    /// Runs the view modally; plain views have no loop and return cmCancel.
    virtual std::uint16_t Execute();
    /// Whether the view agrees to command (cmValid after construction, cmClose, cmQuit,
    /// cmReleasedFocus, or the command that ended a modal loop).
    virtual bool Valid(std::uint16_t command);
    /// Moves or resizes the view within limits by mouse (event is the press) or keyboard
    /// (arrows move, Shift+arrows resize, Enter confirms, Esc restores).
    void DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // --- Command sets, shared by all views.
    /// True when command is enabled; commands above 255 always are.
    static bool CommandEnabled(std::uint16_t command);
    /// Enables the commands of the set.
    static void EnableCommands(const TCommandSet& commands);
    /// Disables the commands of the set.
    static void DisableCommands(const TCommandSet& commands);
    /// Enables one command.
    static void EnableCommand(std::uint16_t command);
    /// Disables one command.
    static void DisableCommand(std::uint16_t command);
    /// Enables or disables the commands of the set.
    static void SetCmdState(const TCommandSet& commands, bool enable);
    /// Enables or disables one command.
    static void SetCmdState(std::uint16_t command, bool enable);
    /// The current set of enabled commands.
    static void GetCommands(TCommandSet& commands);
    /// Replaces the set of enabled commands.
    static void SetCommands(const TCommandSet& commands);
    /// True when the set changed since the last cmCommandSetChanged broadcast.
    static bool CommandSetChanged();
    /// Called after the cmCommandSetChanged broadcast went out.
    static void ClearCommandSetChanged();
    /// Enables every command except the window commands (cmZoom, cmClose, cmResize, cmNext,
    /// cmPrev), as at start-up.
    static void InitCommands();

    // --- Data records.
    /// Bytes this view reads and writes in a data record.
    virtual std::size_t DataSize();
    /// Writes the view's value into rec.
    virtual void GetData(void* rec);
    /// Takes the view's value from rec.
    virtual void SetData(const void* rec);

    // --- Help.
    /// The help context of this view (hcDragging while it is dragged).
    virtual std::uint16_t GetHelpCtx();

    /// Removes a view from its owner and deletes it; while events are being dispatched the
    /// deletion waits until the dispatch is over, so handlers may close their own views.
    static void Destroy(TView* view);

private:
    friend class TGroup;
    friend class TViewWriter;

    void DrawShow(TView* lastView);
    void DrawHide(TView* lastView);
    void DrawUnderView(bool doShadow, TView* lastView);
    void DrawUnderRect(TRect r, TView* lastView);

    TView* nextView_ = nullptr;
    TView* prevView_ = nullptr;
    unsigned insertionIndex_ = 0;
};

/// Sends an event to receiver; returns the view that handled it, or none.
TView* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);
/// The same for a group, so that Message(owner, ...) needs no TGroup.h.
TView* Message(TGroup* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);
