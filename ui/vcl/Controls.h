// Controls: TControl (bounds, visibility, enabling, caption, font with parent font, colour, hint, pop-up
// menu, action, control style, invalidation counted for tests, one message dispatch), TWinControl
// (children, window handle made on demand, CreateParams, non-client area, focus, keys, dialog keys,
// broadcast, painting of its graphic children), TCustomControl and TGraphicControl (a canvas and Paint).
//
// Windows are headless: a top-level window (a form, a hint window) owns a surface bitmap; every control
// draws into its top-level window's surface through a device context whose origin and clip are the
// control's place there. Painting happens when the application processes messages (for windows marked
// invalid) or at once through Repaint.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Canvas.h"
#include "ui/drawing/DeviceContext.h"
#include "ui/drawing/Font.h"
#include "ui/vcl/Component.h"
#include "ui/vcl/Messages.h"

namespace platform {

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TBasicAction;

enum TControlStyleBit : uint32_t {
  csAcceptsControls = 0x1,
  csCaptureMouse = 0x2,
  csDesignInteractive = 0x4,
  csClickEvents = 0x8,
  csFramed = 0x10,
  csSetCaption = 0x20,
  csOpaque = 0x40,
  csDoubleClicks = 0x80,
  csFixedWidth = 0x100,
  csFixedHeight = 0x200,
  csNoDesignVisible = 0x400,
  csReplicatable = 0x800,
  csNoStdEvents = 0x1000,
  csDisplayDragImage = 0x2000,
  csReflector = 0x4000,
  csActionClient = 0x8000,
  csMenuEvents = 0x10000,
  csParentBackground = 0x20000
};
using TControlStyle = uint32_t;
enum TControlStateBit : uint32_t { csLButtonDown = 0x1, csClicked = 0x2, csFocusing = 0x20, csCreating = 0x40 };
using TControlState = uint32_t;
enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind : uint8_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = uint8_t;
enum TModalResultValue : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10
};
using TModalResult = int;
// The mouse pointer a control asks for while the mouse is over it; crDefault takes its parent's.
enum TCursor : int16_t {
  crDefault = 0,
  crNone = -1,
  crArrow = -2,
  crCross = -3,
  crIBeam = -4,
  crSizeNESW = -6,
  crSizeNS = -7,
  crSizeNWSE = -8,
  crSizeWE = -9,
  crHourGlass = -11,
  crNo = -12,
  crHandPoint = -21,
  crSizeAll = -22
};

using TMouseEvent = std::function<void(TObject* sender, TMouseButton, TShiftState, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

struct TCreateParams {
  std::string Caption;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = 0;
  std::string WinClassName;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  // Stores the bounds; a size change is reported with WM_SIZE and a move or size invalidates.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  // Screen position of client (0, 0).
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent up to a top-level window that is showing.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  // Enabled itself and every parent.
  bool IsEnabledInParents() const;

  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& value) { SetText(value); }
  const std::string& Text() const { return FText; }
  void SetText(const std::string& value);

  TFont& Font() { return *FFont; }
  void SetFont(const TFont& font) { FFont->Assign(&font); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& value) { FHint = value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* menu);
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* action);
  int HelpContext = 0;
  TCursor Cursor = crDefault;
  TAlign Align = alNone;
  TAnchors Anchors = akLeft | akTop;
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode = true;
  bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
  bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
  // DT_RTLREADING when the reading order is right to left, else 0.
  uint32_t DrawTextBiDiModeFlagsReadingOnly() const;
  // The flags with left and right swapped for right-to-left alignment and the reading flag added.
  uint32_t DrawTextBiDiModeFlags(uint32_t flags) const;

  TControlStyle ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
  TControlState ControlState = 0;

  // Invalidate marks the control for painting at the next message processing; Repaint paints now;
  // Refresh is Repaint; Update paints what is marked. The counts let tests see each request.
  virtual void Invalidate();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  virtual void Update();
  int InvalidateCount() const { return FInvalidateCount; }
  int RepaintCount() const { return FRepaintCount; }
  int PaintCount() const { return FPaintCount; }

  // Sends a message through the control's WndProc and returns its result.
  LRESULT Perform(uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual void WndProc(TMessage& message);
  // Routes a message to its handler below, or to DefaultHandler.
  virtual void Dispatch(TMessage& message);
  virtual void DefaultHandler(TMessage& message);

  bool MouseCapture() const;
  void SetMouseCapture(bool value);

  virtual void Click();
  virtual void DblClick();
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  void DefineProperties(TPropertyList& list) override;
  void Loaded() override;

  // Handlers of the messages the controls use; an override calls the base for the platform's handling.
  virtual void WMLButtonDown(TMessage& m);
  virtual void WMLButtonUp(TMessage& m);
  virtual void WMLButtonDblClk(TMessage& m);
  virtual void WMRButtonDown(TMessage& m);
  virtual void WMRButtonUp(TMessage& m);
  virtual void WMMouseMove(TMessage& m);
  virtual void WMSize(TMessage& m);
  virtual void WMPaint(TMessage& m);
  virtual void CMMouseEnter(TMessage& m);
  virtual void CMMouseLeave(TMessage& m);
  virtual void CMEnabledChanged(TMessage& m);
  virtual void CMFontChanged(TMessage& m);
  virtual void CMTextChanged(TMessage& m);
  virtual void CMColorChanged(TMessage& m);
  virtual void CMSysColorChange(TMessage& m);
  virtual void CMVisibleChanged(TMessage& m);
  virtual void CMParentFontChanged(TMessage& m);
  virtual void CMParentColorChanged(TMessage& m);
  virtual void CMHitTest(TMessage& m);

 protected:
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void ActionChange(TObject* sender, bool checkDefaults);
  void Notification(TComponent* component, TOperation operation) override;
  // The device context of the control's place on its top-level surface (client area), or nullptr when the
  // control is not on a showing window.
  std::unique_ptr<TDeviceContext> MakeDC(bool wholeWindow) const;
  // Position of the control's window area on its top-level surface.
  TPoint SurfaceOffset() const;
  // Each WM_PAINT handler counts the paint it makes.
  void CountPaint() { ++FPaintCount; }
  friend class TWinControl;
  friend class TInputDriver;
  friend class TApplication;

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  std::string FText;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  TColor FColor = clWindow;
  bool FParentColor = false;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TPopupMenu* FPopupMenu = nullptr;
  TBasicAction* FAction = nullptr;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FSettingParentFont = false;

 private:
  int FInvalidateCount = 0;
  int FRepaintCount = 0;
  int FPaintCount = 0;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // The topmost visible child at a client point; disabled ones only when allowDisabled.
  TControl* ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls = true) const;

  // The window handle, made on first use (CreateHandle: CreateParams then CreateWnd).
  HWND Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  virtual void CreateHandle();
  void DestroyHandle();
  const TCreateParams& Params() const { return FParams; }

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  // Offset of the client area inside the window (the non-client border).
  TPoint ClientOffset() const { return FClientOffset; }
  void SetBounds(int left, int top, int width, int height) override;
  // A top-level window (no parent, or a pop-up such as a hint window) owns a surface.
  virtual bool IsTopLevel() const { return FParent == nullptr; }
  TBitmap* Surface() const { return FSurface.get(); }
  bool Showing() const override;

  bool TabStop = false;
  int TabOrder = 0;
  bool DoubleBuffered = false;
  // Visible and enabled up to its form, and on a showing form.
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;
  // Moves the focus to the next (or previous) focusable control in tab order after current.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  std::vector<TWinControl*> TabOrderList() const;

  // Sends the message to each child until one answers with a non-zero result.
  void Broadcast(TMessage& message);
  // Paints the graphic children onto dc (client coordinates of this control), from first (all when null).
  void PaintControls(HDC dc, TControl* first);
  void PaintHandler(TMessage& m);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The region the window is shaped by (nullptr: the whole rectangle); the window takes ownership.
  void SetWindowRgn(HRGN region, bool redraw);
  HRGN WindowRgn() const { return FRegion.get(); }

  void Dispatch(TMessage& message) override;
  void DefineProperties(TPropertyList& list) override;

  virtual void WMSetFocus(TMessage& m);
  virtual void WMKillFocus(TMessage& m);
  virtual void CMEnter(TMessage& m);
  virtual void CMExit(TMessage& m);
  virtual void CMFocusChanged(TMessage& m);
  virtual void CMDialogKey(TMessage& m);
  virtual void CMDialogChar(TMessage& m);
  virtual void CNKeyDown(TMessage& m);
  virtual void CNKeyUp(TMessage& m);
  virtual void CNChar(TMessage& m);
  virtual void WMKeyDown(TMessage& m);
  virtual void WMKeyUp(TMessage& m);
  virtual void WMChar(TMessage& m);
  virtual void WMGetDlgCode(TMessage& m);
  virtual void WMNCCalcSize(TMessage& m);
  virtual void WMNCHitTest(TMessage& m);
  virtual void WMNCPaint(TMessage& m);
  virtual void WMEraseBkgnd(TMessage& m);
  void WMPaint(TMessage& m) override;
  void CMFontChanged(TMessage& m) override;
  void CMColorChanged(TMessage& m) override;
  void CMEnabledChanged(TMessage& m) override;

  // Paints this window and its children now (non-client, background, client, graphic children).
  void PaintTree(const std::optional<TRect>& surfaceClip = std::nullopt);

  // Sends CM_SHOWINGCHANGED to this window and to each windowed child (pop-ups aside) whose Showing
  // differs from when it was last told; run when visibility or parent changes.
  void UpdateShowing();
  virtual void CMShowingChanged(TMessage& m);

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  virtual void PaintWindow(HDC dc);
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void KeyPress(char& key);
  void RecalcClient();
  void EnsureSurface();
  friend class TControl;
  friend class TCustomForm;

  std::vector<TControl*> FControls;
  HWND FHandle = 0;
  TCreateParams FParams;
  TPoint FClientOffset;
  TRect FClientRect;
  std::unique_ptr<TBitmap> FSurface;
  std::unique_ptr<TRegion> FRegion;
  bool FShowingTold = false;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas& Canvas() { return *FCanvas; }
  void WMPaint(TMessage& m) override;

 protected:
  virtual void Paint() {}
  std::unique_ptr<TCanvas> FCanvas;
};

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas& Canvas() { return *FCanvas; }
  void WMPaint(TMessage& m) override;

 protected:
  virtual void Paint() {}
  std::unique_ptr<TCanvas> FCanvas;
};

// The form a control stands on, or nullptr.
TCustomForm* GetParentForm(const TControl* control);
// The control that owns a window handle, or nullptr for a handle not (or no longer) in use.
TWinControl* FindControl(HWND handle);

}  // namespace platform
