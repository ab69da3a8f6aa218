// TControl, TWinControl, TCustomControl and TGraphicControl: state, dispatch, painting and focus.
#include "ui/vcl/Controls.h"

#include <algorithm>

#include "ui/drawing/Gdi.h"
#include "ui/drawing/TextLayout.h"
#include "ui/vcl/Actions.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/Menus.h"
#include "ui/vcl/Streaming.h"

namespace platform {
namespace {

TWinControl* TopLevelOf(const TControl* c) {
  const TControl* top = c;
  while (top) {
    auto w = dynamic_cast<const TWinControl*>(top);
    if (w && w->IsTopLevel()) return const_cast<TWinControl*>(w);
    top = top->Parent();
  }
  return nullptr;
}

TShiftState MouseShift(const TMessage& m) { return KeysToShiftState(m.Keys()) | Application().KeyShift; }

}  // namespace

TShiftState KeysToShiftState(uint16_t keys) {
  TShiftState s = 0;
  if (keys & MK_SHIFT) s |= ssShift;
  if (keys & MK_CONTROL) s |= ssCtrl;
  if (keys & MK_LBUTTON) s |= ssLeft;
  if (keys & MK_RBUTTON) s |= ssRight;
  if (keys & MK_MBUTTON) s |= ssMiddle;
  return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s = Application().KeyShift & (ssShift | ssCtrl | ssAlt);
  if (keyData & KF_ALTDOWN_LPARAM) s |= ssAlt;
  return s;
}

TCustomForm* GetParentForm(const TControl* control) {
  const TControl* c = control;
  while (c && c->Parent()) c = c->Parent();
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

TWinControl* FindControl(HWND handle) { return Application().FindHandle(handle); }

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
  FFont->OnChange = [this](TObject*) {
    if (!FSettingParentFont) FParentFont = false;
    Perform(CM_FONTCHANGED);
  };
}

TControl::~TControl() {
  Application().ForgetControl(this);
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw Exception("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  Invalidate();
  const bool resized = width != FWidth || height != FHeight;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (auto w = dynamic_cast<TWinControl*>(this)) w->RecalcClient();
  if (resized) Perform(WM_SIZE, 0, PointToLParam({ClientWidth(), ClientHeight()}));
  Invalidate();
}

TPoint TControl::ClientOrigin() const {
  if (!FParent) return {FLeft, FTop};
  TPoint p = FParent->ClientOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

TPoint TControl::SurfaceOffset() const {
  if (auto w = dynamic_cast<const TWinControl*>(this); w && w->IsTopLevel()) return {0, 0};
  if (!FParent) return {FLeft, FTop};
  TPoint p = FParent->SurfaceOffset();
  return {p.X + FParent->ClientOffset().X + FLeft, p.Y + FParent->ClientOffset().Y + FTop};
}

std::unique_ptr<TDeviceContext> TControl::MakeDC(bool wholeWindow) const {
  TWinControl* top = TopLevelOf(this);
  if (!top || !Showing()) return nullptr;
  top->EnsureSurface();
  TPoint origin = SurfaceOffset();
  TRect area{origin.X, origin.Y, origin.X + FWidth, origin.Y + FHeight};
  auto self = dynamic_cast<const TWinControl*>(this);
  if (self && !wholeWindow) {
    origin.X += self->ClientOffset().X;
    origin.Y += self->ClientOffset().Y;
    area = {origin.X, origin.Y, origin.X + self->ClientWidth(), origin.Y + self->ClientHeight()};
  }
  // Clipped to the client area of every parent.
  for (const TWinControl* p = FParent; p && !(dynamic_cast<const TWinControl*>(this) == top); p = p->Parent()) {
    TPoint po = p->SurfaceOffset();
    TRect client{po.X + p->ClientOffset().X, po.Y + p->ClientOffset().Y, 0, 0};
    client.Right = client.Left + p->ClientWidth();
    client.Bottom = client.Top + p->ClientHeight();
    area = IntersectRect(area, client);
    if (p == top) break;
  }
  TRegion clip;
  clip.Bounds = area;
  // A control drawing on its own, outside a paint, is shown as it draws.
  if (Application().FTreePaints == 0) Application().WindowDrawn(*top, area);
  return std::make_unique<TDeviceContext>(top->Surface(), origin, clip);
}

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  Invalidate();
  FVisible = value;
  if (auto w = dynamic_cast<TWinControl*>(this); w && w->IsTopLevel()) {
    if (value) {
      w->EnsureSurface();
      Application().AddTopLevel(w);
    } else {
      Application().RemoveTopLevel(w);
    }
  }
  Perform(CM_VISIBLECHANGED, value ? 1 : 0);
  if (auto w = dynamic_cast<TWinControl*>(this)) w->UpdateShowing();
  Invalidate();
}

bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Perform(CM_ENABLEDCHANGED);
}

bool TControl::IsEnabledInParents() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

void TControl::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  Perform(CM_TEXTCHANGED);
}

void TControl::SetParentFont(bool value) {
  if (value == FParentFont) return;
  FParentFont = value;
  if (value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  FParentColor = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  if (value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetShowHint(bool value) {
  FParentShowHint = false;
  FShowHint = value;
}

void TControl::SetParentShowHint(bool value) {
  FParentShowHint = value;
  if (value && FParent) FShowHint = FParent->ShowHint();
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  FPopupMenu = menu;
  if (menu) menu->FreeNotification(this);
}

void TControl::SetAction(TBasicAction* action) {
  if (action == FAction) return;
  FAction = action;
  if (action) {
    action->FreeNotification(this);
    ActionChange(action, InState(csLoading));
  }
}

void TControl::ActionChange(TObject* sender, bool checkDefaults) {
  if (auto a = dynamic_cast<TCustomAction*>(sender)) {
    if (!checkDefaults || FText.empty()) SetCaption(a->Caption);
    if (!checkDefaults || FEnabled) SetEnabled(a->Enabled);
    if (!checkDefaults || HelpContext == 0) HelpContext = a->HelpContext;
  }
}

void TControl::SetBiDiMode(TBiDiMode value) {
  if (value == FBiDiMode) return;
  FBiDiMode = value;
  ParentBiDiMode = false;
  Perform(CM_BIDIMODECHANGED);
}

uint32_t TControl::DrawTextBiDiModeFlagsReadingOnly() const {
  return UseRightToLeftReading() ? static_cast<uint32_t>(DT_RTLREADING) : 0u;
}

uint32_t TControl::DrawTextBiDiModeFlags(uint32_t flags) const {
  if (UseRightToLeftAlignment()) {
    if (flags & DT_RIGHT)
      flags &= ~DT_RIGHT;
    else if (!(flags & DT_CENTER))
      flags |= DT_RIGHT;
  }
  return flags | DrawTextBiDiModeFlagsReadingOnly();
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FPopupMenu) FPopupMenu = nullptr;
  if (component == FAction) FAction = nullptr;
}

void TControl::Invalidate() {
  ++FInvalidateCount;
  TWinControl* top = TopLevelOf(this);
  if (!top) return;
  if (top == this) {
    Application().InvalidateWindow(top);
    return;
  }
  const TPoint o = SurfaceOffset();
  Application().InvalidateWindow(top, {o.X, o.Y, o.X + FWidth, o.Y + FHeight});
}

void TControl::Repaint() {
  ++FRepaintCount;
  if (!Showing()) return;
  if (auto w = dynamic_cast<TWinControl*>(this)) {
    w->PaintTree();
    return;
  }
  TPoint o = SurfaceOffset();
  FParent->PaintTree(TRect{o.X, o.Y, o.X + FWidth, o.Y + FHeight});
}

void TControl::Update() { Application().PaintPending(); }

LRESULT TControl::Perform(uint32_t msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& message) { Dispatch(message); }

void TControl::Dispatch(TMessage& m) {
  using THandler = void (TControl::*)(TMessage&);
  static const std::pair<uint32_t, THandler> kHandlers[] = {
      {WM_LBUTTONDOWN, &TControl::WMLButtonDown},
      {WM_LBUTTONUP, &TControl::WMLButtonUp},
      {WM_LBUTTONDBLCLK, &TControl::WMLButtonDblClk},
      {WM_RBUTTONDOWN, &TControl::WMRButtonDown},
      {WM_RBUTTONUP, &TControl::WMRButtonUp},
      {WM_MOUSEMOVE, &TControl::WMMouseMove},
      {WM_SIZE, &TControl::WMSize},
      {WM_PAINT, &TControl::WMPaint},
      {CM_MOUSEENTER, &TControl::CMMouseEnter},
      {CM_MOUSELEAVE, &TControl::CMMouseLeave},
      {CM_ENABLEDCHANGED, &TControl::CMEnabledChanged},
      {CM_FONTCHANGED, &TControl::CMFontChanged},
      {CM_TEXTCHANGED, &TControl::CMTextChanged},
      {CM_COLORCHANGED, &TControl::CMColorChanged},
      {CM_SYSCOLORCHANGE, &TControl::CMSysColorChange},
      {CM_VISIBLECHANGED, &TControl::CMVisibleChanged},
      {CM_PARENTFONTCHANGED, &TControl::CMParentFontChanged},
      {CM_PARENTCOLORCHANGED, &TControl::CMParentColorChanged},
      {CM_HITTEST, &TControl::CMHitTest},
  };
  for (const auto& [msg, handler] : kHandlers) {
    if (msg == m.Msg) {
      (this->*handler)(m);
      return;
    }
  }
  DefaultHandler(m);
}

void TControl::DefaultHandler(TMessage&) {}

bool TControl::MouseCapture() const { return Application().Capture() == this; }

void TControl::SetMouseCapture(bool value) {
  if (value)
    Application().SetCapture(this);
  else if (MouseCapture())
    Application().SetCapture(nullptr);
}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
  else if (FAction && !InState(csDesigning))
    FAction->Execute();
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::WMLButtonDown(TMessage& m) {
  if (ControlStyle & csCaptureMouse) SetMouseCapture(true);
  if (ControlStyle & csClickEvents) ControlState |= csClicked;
  MouseDown(mbLeft, MouseShift(m), m.XPos(), m.YPos());
}

void TControl::WMLButtonDblClk(TMessage& m) {
  if (ControlStyle & csCaptureMouse) SetMouseCapture(true);
  if (ControlStyle & csClickEvents) DblClick();
  MouseDown(mbLeft, MouseShift(m) | ssDouble, m.XPos(), m.YPos());
}

void TControl::WMLButtonUp(TMessage& m) {
  if (ControlStyle & csCaptureMouse) SetMouseCapture(false);
  if (ControlState & csClicked) {
    ControlState &= ~static_cast<TControlState>(csClicked);
    if (PtInRect(ClientRect(), m.Pos())) Click();
  }
  MouseUp(mbLeft, MouseShift(m), m.XPos(), m.YPos());
}

void TControl::WMRButtonDown(TMessage& m) { MouseDown(mbRight, MouseShift(m), m.XPos(), m.YPos()); }

void TControl::WMRButtonUp(TMessage& m) {
  MouseUp(mbRight, MouseShift(m), m.XPos(), m.YPos());
  if (FPopupMenu && FPopupMenu->AutoPopup) {
    TPoint p = ClientToScreen(m.Pos());
    FPopupMenu->Popup(p.X, p.Y);
  }
}

void TControl::WMMouseMove(TMessage& m) { MouseMove(MouseShift(m), m.XPos(), m.YPos()); }
void TControl::WMSize(TMessage&) {}
void TControl::WMPaint(TMessage&) { CountPaint(); }
void TControl::CMMouseEnter(TMessage&) {}
void TControl::CMMouseLeave(TMessage&) {}
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMTextChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMSysColorChange(TMessage&) {}
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMHitTest(TMessage& m) { m.Result = HTCLIENT; }

void TControl::CMParentFontChanged(TMessage&) {
  if (!FParentFont || !FParent) return;
  FSettingParentFont = true;
  FFont->Assign(&FParent->Font());
  FSettingParentFont = false;
}

void TControl::CMParentColorChanged(TMessage&) {
  if (!FParentColor || !FParent) return;
  if (FColor != FParent->Color()) {
    FColor = FParent->Color();
    Invalidate();
  }
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (FParent) {
    Perform(CM_PARENTFONTCHANGED);
    Perform(CM_PARENTCOLORCHANGED);
  }
}

void TControl::DefineProperties(TPropertyList& list) {
  TComponent::DefineProperties(list);
  list.AddInt(
      "Left", [this] { return FLeft; }, [this](int64_t v) { SetLeft(static_cast<int>(v)); }, std::nullopt);
  list.AddInt(
      "Top", [this] { return FTop; }, [this](int64_t v) { SetTop(static_cast<int>(v)); }, std::nullopt);
  list.AddInt(
      "Width", [this] { return FWidth; }, [this](int64_t v) { SetWidth(static_cast<int>(v)); }, std::nullopt);
  list.AddInt(
      "Height", [this] { return FHeight; }, [this](int64_t v) { SetHeight(static_cast<int>(v)); }, std::nullopt);
  list.AddString(
      "Caption", [this] { return FText; }, [this](const std::string& v) { SetText(v); }, std::string());
  list.AddColor(
      "Color", [this] { return FColor; }, [this](TColor v) { SetColor(v); }, clWindow,
      [this] { return !FParentColor; });
  list.AddBool(
      "Enabled", [this] { return FEnabled; }, [this](bool v) { SetEnabled(v); }, true);
  list.AddBool(
      "Visible", [this] { return FVisible; }, [this](bool v) { SetVisible(v); }, true);
  list.AddString(
      "Hint", [this] { return FHint; }, [this](const std::string& v) { SetHint(v); }, std::string());
  list.AddBool(
      "ShowHint", [this] { return FShowHint; }, [this](bool v) { SetShowHint(v); }, false,
      [this] { return !FParentShowHint; });
  list.AddBool(
      "ParentShowHint", [this] { return FParentShowHint; }, [this](bool v) { SetParentShowHint(v); }, true);
  list.AddBool(
      "ParentFont", [this] { return FParentFont; }, [this](bool v) { SetParentFont(v); }, true);
  list.AddObject("Font", FFont.get());
  list.AddInt(
      "HelpContext", [this] { return HelpContext; }, [this](int64_t v) { HelpContext = static_cast<int>(v); }, 0);
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  FColor = clBtnFace;
  RecalcClient();
}

TWinControl::~TWinControl() {
  if (TCustomForm* form = GetParentForm(this); form && form != this && form->ActiveControl() == this)
    form->SetActiveControl(nullptr);
  DestroyHandle();
  for (TControl* c : FControls) c->FParent = nullptr;
  FControls.clear();
  Application().RemoveTopLevel(this);
}

void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  control->FParent = this;
  control->Perform(CM_PARENTFONTCHANGED);
  control->Perform(CM_PARENTCOLORCHANGED);
  if (control->FParentShowHint) control->FShowHint = FShowHint;
  if (auto w = dynamic_cast<TWinControl*>(control)) w->UpdateShowing();
  control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  control->Invalidate();
  if (TCustomForm* form = GetParentForm(this)) {
    for (TControl* c = form->ActiveControl(); c; c = c->Parent())
      if (c == control) {
        form->SetActiveControl(nullptr);
        break;
      }
  }
  std::erase(FControls, control);
  control->FParent = nullptr;
  if (auto w = dynamic_cast<TWinControl*>(control)) w->UpdateShowing();
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    auto w = dynamic_cast<TWinControl*>(c);
    if (!allowWinControls && w) continue;
    // A pop-up child (a hint window) is a window of its own, placed in screen coordinates.
    if (w && w->IsTopLevel()) continue;
    if (PtInRect(c->BoundsRect(), p)) return c;
  }
  return nullptr;
}

HWND TWinControl::Handle() {
  if (!FHandle) CreateHandle();
  return FHandle;
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  if (FParent && !IsTopLevel()) FParent->Handle();
  FParams = {};
  CreateParams(FParams);
  CreateWnd();
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = FText;
  p.Style = (IsTopLevel() ? WS_POPUP : WS_CHILD) | (FVisible ? static_cast<uint32_t>(WS_VISIBLE) : 0u) |
            (TabStop ? static_cast<uint32_t>(WS_TABSTOP) : 0u);
  p.X = FLeft;
  p.Y = FTop;
  p.Width = FWidth;
  p.Height = FHeight;
  p.WndParent = FParent && FParent->HandleAllocated() ? FParent->FHandle : 0;
  p.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  FHandle = Application().RegisterHandle(this);
  RecalcClient();
}

void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  Application().UnregisterHandle(FHandle);
  FHandle = 0;
}

void TWinControl::RecalcClient() {
  TNCCalcSizeParams p;
  p.rgrc[0] = BoundsRect();
  Perform(WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&p));
  const TRect& r = p.rgrc[0];
  FClientOffset = {r.Left - FLeft, r.Top - FTop};
  FClientRect = {0, 0, std::max(0, r.Width()), std::max(0, r.Height())};
}

TRect TWinControl::ClientRect() const { return FClientRect; }

TPoint TWinControl::ClientOrigin() const {
  TPoint p = IsTopLevel() || !FParent ? TPoint{FLeft, FTop} : FParent->ClientOrigin();
  if (!IsTopLevel() && FParent) {
    p.X += FLeft;
    p.Y += FTop;
  }
  return {p.X + FClientOffset.X, p.Y + FClientOffset.Y};
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  if (FSurface) EnsureSurface();
}

void TWinControl::EnsureSurface() {
  if (!IsTopLevel()) return;
  if (!FSurface) FSurface = std::make_unique<TBitmap>();
  FSurface->SetSize(FWidth, FHeight);
}

bool TWinControl::Showing() const {
  if (!FVisible) return false;
  if (IsTopLevel()) {
    const auto& tops = Application().TopLevels();
    return std::find(tops.begin(), tops.end(), this) != tops.end();
  }
  return FParent && FParent->Showing();
}

bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm(this);
  if (!form || !form->Showing()) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this) form->SetFocusedControl(this);
}

bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm(this);
  return form && form->ActiveControl() == this;
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
  std::vector<TWinControl*> children;
  for (TControl* c : FControls)
    if (auto w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
  std::stable_sort(children.begin(), children.end(),
                   [](TWinControl* a, TWinControl* b) { return a->TabOrder < b->TabOrder; });
  std::vector<TWinControl*> out;
  for (TWinControl* w : children) {
    out.push_back(w);
    auto sub = w->TabOrderList();
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> list = TabOrderList();
  if (list.empty()) return;
  const int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)] == current) start = i;
  if (start < 0) start = forward ? n - 1 : 0;
  for (int step = 1; step <= n; ++step) {
    int i = ((start + (forward ? step : -step)) % n + n) % n;
    TWinControl* c = list[static_cast<size_t>(i)];
    if (c == current) break;
    if ((!checkTabStop || c->TabStop) && c->CanFocus()) {
      c->SetFocus();
      return;
    }
  }
}

void TWinControl::Broadcast(TMessage& m) {
  auto children = FControls;
  for (TControl* c : children) {
    c->WndProc(m);
    if (m.Result != 0) return;
  }
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  if (!dc) return;
  auto it = first ? std::find(FControls.begin(), FControls.end(), first) : FControls.begin();
  for (; it != FControls.end(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
    MoveWindowOrg(dc, c->Left(), c->Top());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintWindow(HDC) {}

void TWinControl::PaintHandler(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  std::unique_ptr<TDeviceContext> own;
  if (!dc) {
    own = MakeDC(false);
    dc = own.get();
  }
  if (!dc) return;
  PaintWindow(dc);
  PaintControls(dc, nullptr);
}

void TWinControl::WMPaint(TMessage& m) {
  CountPaint();
  PaintHandler(m);
}

void TWinControl::PaintTree(const std::optional<TRect>& surfaceClip) {
  if (!Showing()) return;
  EnsureSurface();
  // The outermost paint tells the area it covered once it is done.
  TApplication& app = Application();
  struct TTreePaint {
    TApplication& App;
    TWinControl& Self;
    const std::optional<TRect>& Clip;
    ~TTreePaint() {
      if (--App.FTreePaints != 0) return;
      TWinControl* top = TopLevelOf(&Self);
      if (!top) return;
      const TPoint o = Self.SurfaceOffset();
      const TRect own{o.X, o.Y, o.X + Self.Width(), o.Y + Self.Height()};
      App.WindowDrawn(*top, Clip ? IntersectRect(own, *Clip) : own);
    }
  } told{app, *this, surfaceClip};
  ++app.FTreePaints;
  auto limit = [&](TDeviceContext& dc) {
    if (!surfaceClip) return;
    TRegion r;
    r.Bounds = *surfaceClip;
    dc.BaseClip = dc.BaseClip ? TRegion::Intersect(*dc.BaseClip, r) : r;
  };
  if (auto whole = MakeDC(true)) {
    limit(*whole);
    Perform(WM_NCPAINT, reinterpret_cast<WPARAM>(whole.get()), 0);
  }
  if (auto client = MakeDC(false)) {
    limit(*client);
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(client.get()), 0);
    Perform(WM_PAINT, reinterpret_cast<WPARAM>(client.get()), 0);
  }
  auto children = FControls;
  for (TControl* c : children)
    if (auto w = dynamic_cast<TWinControl*>(c); w && w->Visible() && !w->IsTopLevel()) w->PaintTree(surfaceClip);
}

void TWinControl::UpdateShowing() {
  if (const bool now = Showing(); now != FShowingTold) {
    FShowingTold = now;
    Perform(CM_SHOWINGCHANGED);
  }
  auto children = FControls;
  for (TControl* c : children)
    if (auto w = dynamic_cast<TWinControl*>(c); w && !w->IsTopLevel()) w->UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage&) {}

void TWinControl::SetWindowRgn(HRGN region, bool redraw) {
  FRegion.reset(region);
  if (redraw) Invalidate();
}

void TWinControl::Dispatch(TMessage& m) {
  using THandler = void (TWinControl::*)(TMessage&);
  static const std::pair<uint32_t, THandler> kHandlers[] = {
      {WM_SETFOCUS, &TWinControl::WMSetFocus},
      {WM_KILLFOCUS, &TWinControl::WMKillFocus},
      {CM_ENTER, &TWinControl::CMEnter},
      {CM_EXIT, &TWinControl::CMExit},
      {CM_FOCUSCHANGED, &TWinControl::CMFocusChanged},
      {CM_DIALOGKEY, &TWinControl::CMDialogKey},
      {CM_DIALOGCHAR, &TWinControl::CMDialogChar},
      {CN_KEYDOWN, &TWinControl::CNKeyDown},
      {CN_KEYUP, &TWinControl::CNKeyUp},
      {CN_CHAR, &TWinControl::CNChar},
      {WM_KEYDOWN, &TWinControl::WMKeyDown},
      {WM_KEYUP, &TWinControl::WMKeyUp},
      {WM_CHAR, &TWinControl::WMChar},
      {WM_GETDLGCODE, &TWinControl::WMGetDlgCode},
      {WM_NCCALCSIZE, &TWinControl::WMNCCalcSize},
      {WM_NCHITTEST, &TWinControl::WMNCHitTest},
      {WM_NCPAINT, &TWinControl::WMNCPaint},
      {WM_ERASEBKGND, &TWinControl::WMEraseBkgnd},
      {CM_SHOWINGCHANGED, &TWinControl::CMShowingChanged},
  };
  for (const auto& [msg, handler] : kHandlers) {
    if (msg == m.Msg) {
      (this->*handler)(m);
      return;
    }
  }
  TControl::Dispatch(m);
}

void TWinControl::WMSetFocus(TMessage&) {}
void TWinControl::WMKillFocus(TMessage&) {}
void TWinControl::CMEnter(TMessage&) {
  if (OnEnter) OnEnter(this);
}
void TWinControl::CMExit(TMessage&) {
  if (OnExit) OnExit(this);
}
void TWinControl::CMFocusChanged(TMessage& m) { Broadcast(m); }
void TWinControl::CMDialogKey(TMessage& m) { Broadcast(m); }
void TWinControl::CMDialogChar(TMessage& m) { Broadcast(m); }

void TWinControl::CNKeyDown(TMessage& m) {
  m.Result = 1;
  uint32_t mask = 0;
  switch (m.CharCode()) {
    case VK_TAB:
      mask = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      mask = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
      mask = DLGC_WANTALLKEYS;
      break;
    default:
      break;
  }
  if (mask != 0 && Perform(CM_WANTSPECIALKEY, m.WParam, 0) == 0 &&
      (static_cast<uint32_t>(Perform(WM_GETDLGCODE, 0, 0)) & mask) == 0) {
    if (TCustomForm* form = GetParentForm(this); form && form->Perform(CM_DIALOGKEY, m.WParam, m.LParam) != 0) return;
  }
  m.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& m) { m.Result = 0; }
void TWinControl::CNChar(TMessage& m) { m.Result = 0; }

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}
void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::WMKeyDown(TMessage& m) {
  uint16_t key = m.CharCode();
  KeyDown(key, KeyDataToShiftState(m.LParam));
  m.SetCharCode(key);
}
void TWinControl::WMKeyUp(TMessage& m) {
  uint16_t key = m.CharCode();
  KeyUp(key, KeyDataToShiftState(m.LParam));
  m.SetCharCode(key);
}
void TWinControl::WMChar(TMessage& m) {
  char key = static_cast<char>(m.CharCode());
  KeyPress(key);
  m.SetCharCode(static_cast<uint8_t>(key));
}

void TWinControl::WMGetDlgCode(TMessage& m) { m.Result = 0; }
void TWinControl::WMNCCalcSize(TMessage&) {}

void TWinControl::WMNCHitTest(TMessage& m) {
  TPoint p = ScreenToClient(m.Pos());
  if (PtInRect(ClientRect(), p))
    m.Result = HTCLIENT;
  else
    m.Result = HTBORDER;
}

void TWinControl::WMNCPaint(TMessage&) {}

void TWinControl::WMEraseBkgnd(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (dc) dc->FillRect(ClientRect(), static_cast<COLORREF>(ColorToRGB(FColor)));
  m.Result = 1;
}

void TWinControl::CMFontChanged(TMessage& m) {
  TControl::CMFontChanged(m);
  TMessage notify{CM_PARENTFONTCHANGED, 0, 0, 0};
  for (TControl* c : FControls) c->WndProc(notify);
}

void TWinControl::CMColorChanged(TMessage& m) {
  TControl::CMColorChanged(m);
  TMessage notify{CM_PARENTCOLORCHANGED, 0, 0, 0};
  for (TControl* c : FControls) c->WndProc(notify);
}

void TWinControl::CMEnabledChanged(TMessage& m) {
  if (!FEnabled)
    if (TCustomForm* form = GetParentForm(this); form && form != this && form->ActiveControl() == this)
      form->SetFocusedControl(nullptr);
  TControl::CMEnabledChanged(m);
}

void TWinControl::DefineProperties(TPropertyList& list) {
  TControl::DefineProperties(list);
  list.SetDefault("Color", ColorToString(clBtnFace));
  list.AddBool(
      "TabStop", [this] { return TabStop; }, [this](bool v) { TabStop = v; }, false);
}

// ---- TCustomControl / TGraphicControl ----

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()) {}
TCustomControl::~TCustomControl() = default;

void TCustomControl::WMPaint(TMessage& m) {
  CountPaint();
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  std::unique_ptr<TDeviceContext> own;
  if (!dc) {
    own = MakeDC(false);
    dc = own.get();
  }
  if (!dc) return;
  FCanvas->SetHandle(dc);
  Paint();
  FCanvas->SetHandle(nullptr);
  PaintControls(dc, nullptr);
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(std::make_unique<TCanvas>()) {}
TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WMPaint(TMessage& m) {
  CountPaint();
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!dc) return;
  FCanvas->SetHandle(dc);
  Paint();
  FCanvas->SetHandle(nullptr);
}

}  // namespace platform
