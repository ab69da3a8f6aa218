// The image button's state: setters, down and groups, mouse tracking, the hot state and streaming.
#include "controls/ImageButton.h"

#include "ui/vcl/Forms.h"
#include "ui/vcl/Streaming.h"

namespace controls {

using namespace platform;

// Runs a button whose look follows FButtonState: 0 raised, 2 pressed by the mouse, 3 staying down.
// A left press starts tracking, moves switch between pressed and raised, and the release ends in
// ClickButton, which raises the click and, for a grouped button, calls SetDown. Going down is
// broadcast through the parent, and the other buttons of the same group answer by rising. FDown
// holds the lasting state, while FButtonState may differ from it during a press.
TQORImageBtn::TQORImageBtn(TComponent* owner) : TCustomControl(owner), FPngObjects(std::make_unique<TQORPngObjects>()) {
  FPngObjects->OnChange = [this](TObject* sender) { PngObjectsChanged(sender); };
  SetBounds(FLeft, FTop, 80, 30);
  // Clicks come from the button's own mouse handling, never from the platform's click events.
  ControlStyle = csCaptureMouse | csOpaque | csDoubleClicks;
}

TQORImageBtn::~TQORImageBtn() = default;

void TQORImageBtn::SetPngObjects(const TQORPngObjects& value) { FPngObjects->Assign(&value); }

void TQORImageBtn::PngObjectsChanged(TObject*) { Invalidate(); }

// ---- setters ----

void TQORImageBtn::SetSpacing(int32_t value) {
  if (value == FSpacing) return;
  FSpacing = value;
  Invalidate();
}

namespace {
// Stores value in field when it differs and is at least minimum; true when it did.
bool StoreAtLeast(int32_t& field, int32_t value, int32_t minimum) {
  if (value == field || value < minimum) return false;
  field = value;
  return true;
}
}  // namespace

// A value below the minimum is dropped, not raised to it: passing -5 keeps the old margin and
// repaints nothing.
void TQORImageBtn::SetMargin(int32_t value) {
  if (StoreAtLeast(FMargin, value, -1)) Invalidate();
}
void TQORImageBtn::SetCaptionTopMargin(int32_t value) {
  if (StoreAtLeast(FCaptionTopMargin, value, -1)) Invalidate();
}
void TQORImageBtn::SetLeftMargin(int32_t value) {
  if (StoreAtLeast(FLeftMargin, value, 0)) Invalidate();
}
void TQORImageBtn::SetCaptionLeftMargin(int32_t value) {
  if (StoreAtLeast(FCaptionLeftMargin, value, 0)) Invalidate();
}
void TQORImageBtn::SetFontSize2(int32_t value) {
  if (StoreAtLeast(FFontSize2, value, 0)) Invalidate();
}

void TQORImageBtn::SetCaptionFirstLineBold(bool value) {
  if (value == FCaptionFirstLineBold) return;
  FCaptionFirstLineBold = value;
  Invalidate();
}

void TQORImageBtn::SetCaptionSecondLineBold(bool value) {
  if (value == FCaptionSecondLineBold) return;
  FCaptionSecondLineBold = value;
  Invalidate();
}

void TQORImageBtn::SetAlignCenter(bool value) { FAlignCenter = value; }

void TQORImageBtn::SetGroupIndex(int32_t value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  // A button that is already down announces itself to its new group here, so a button down there
  // rises.
  UpdateExclusive();
}

// ---- down and groups ----

void TQORImageBtn::SetDown(bool value) {
  // Without a group a request to go down turns into false, which the next test then discards for a
  // raised button.
  if (FGroupIndex == 0) value = false;
  // A button that is down is raised only by another button of its group going down.
  if (value == FDown || FDown) return;
  // FDown must be set before the broadcast, because the receivers ask the sender whether it is
  // down and otherwise stay as they are.
  FDown = value;
  FButtonState = value ? 3 : 0;
  Invalidate();
  if (value) UpdateExclusive();
}

void TQORImageBtn::UpdateExclusive() {
  if (FGroupIndex != 0 && FParent) {
    // The group number travels as unsigned 32 bits and is cast back on arrival, so -1 survives the
    // trip. The sender is passed as a TObject pointer because the receiver casts it back to that
    // type before testing its class.
    TMessage m{CM_BUTTONEXTPRESSED, static_cast<WPARAM>(static_cast<uint32_t>(FGroupIndex)),
               reinterpret_cast<LPARAM>(static_cast<TObject*>(this)), 0};
    FParent->Broadcast(m);
  } else {
    // Without a group nothing stays down; a grouped button with no parent yet has no group to tell, and
    // keeps showing that it is down.
    FButtonState = FGroupIndex != 0 && FDown ? 3 : 0;
  }
}

void TQORImageBtn::CMButtonExtPressed(TMessage& m) {
  if (static_cast<int32_t>(static_cast<uint32_t>(m.WParam)) != FGroupIndex) return;
  auto sender = dynamic_cast<TQORImageBtn*>(reinterpret_cast<TObject*>(m.LParam));
  // The sender must be down because MouseUp also broadcasts for a button that is merely being
  // released; without the test a press dragged off one button would raise its neighbour.
  if (!sender || sender == this || !sender->Down() || !FDown) return;
  FDown = false;
  FButtonState = 0;
  Invalidate();
}

// Finishes a press, with doClick telling whether the release was inside. An ungrouped button just
// repaints in the state UpdateExclusive left. A grouped one goes down on an inside release; if it
// is down already, SetDown changes nothing but the click is still raised. An outside release
// restores the down look.
void TQORImageBtn::ClickButton(bool doClick) {
  if (FGroupIndex == 0) {
    Repaint();
  } else if (doClick) {
    SetDown(!FDown);
  } else if (FDown) {
    FButtonState = 3;
    Repaint();
  }
  if (doClick && Enabled()) Click();
}

void TQORImageBtn::Click() {
  // The form's result is set before the inherited click handling, so a click handler finds it in
  // place and can still replace it.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TCustomControl::Click();
}

// ---- mouse ----

bool TQORImageBtn::IsInside(int x, int y) const { return x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight(); }

void TQORImageBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // A button that stays down keeps its look during a new press, but tracking starts all the same
  // so that the release can click.
  if (!FDown) {
    FButtonState = 2;
    Repaint();
  }
  FTracking = true;
}

void TQORImageBtn::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (!FTracking) return;
  // Dragging a raised button's press outside gives 0 and coming back gives 2; a down button stays
  // at 3. Comparing with the current state avoids a repaint on every move.
  const uint8_t state = FDown ? 3 : IsInside(x, y) ? 2 : 0;
  if (state == FButtonState) return;
  FButtonState = state;
  Repaint();
}

void TQORImageBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  if (!FTracking) return;
  // Tracking ends before the click runs, so mouse moves that arrive while a handler is busy, say
  // in a modal dialog, do not change the look.
  FTracking = false;
  const bool inside = IsInside(x, y);
  // For an ungrouped button this resets the state from 2 to 0, and it must come first because
  // ClickButton only repaints what it finds.
  UpdateExclusive();
  ClickButton(inside);
}

// ---- notifications ----

void TQORImageBtn::CMMouseEnter(TMessage& m) {
  TCustomControl::CMMouseEnter(m);
  // The flag pairs the messages: a second enter without a leave between them raises no second
  // event.
  if (FMouseEntered) return;
  FMouseEntered = true;
  MouseEnter();
}

void TQORImageBtn::CMMouseLeave(TMessage& m) {
  TCustomControl::CMMouseLeave(m);
  if (!FMouseEntered) return;
  FMouseEntered = false;
  MouseLeave();
  Invalidate();
}

void TQORImageBtn::MouseEnter() {
  FMouseInControl = true;
  if (OnMouseEnter) OnMouseEnter(this);
  Invalidate();
}

// Does not repaint by itself, unlike MouseEnter; CMMouseLeave invalidates after calling it.
void TQORImageBtn::MouseLeave() {
  FMouseInControl = false;
  if (OnMouseLeave) OnMouseLeave(this);
}

void TQORImageBtn::CMEnabledChanged(TMessage& m) {
  TCustomControl::CMEnabledChanged(m);
  Invalidate();
}
void TQORImageBtn::CMFontChanged(TMessage& m) {
  TCustomControl::CMFontChanged(m);
  Invalidate();
}
void TQORImageBtn::CMSysColorChange(TMessage& m) {
  TCustomControl::CMSysColorChange(m);
  Invalidate();
}
void TQORImageBtn::CMTextChanged(TMessage& m) {
  TCustomControl::CMTextChanged(m);
  Invalidate();
}

void TQORImageBtn::WMSize(TMessage& m) {
  TCustomControl::WMSize(m);
  // Size changes during loading are skipped because Loaded invalidates once at the end.
  if (!InState(csLoading)) Invalidate();
}

void TQORImageBtn::Loaded() {
  TCustomControl::Loaded();
  Invalidate();
}

void TQORImageBtn::Dispatch(TMessage& m) {
  // The group message is handled here and goes no further; all others take the inherited route.
  if (m.Msg == CM_BUTTONEXTPRESSED) {
    CMButtonExtPressed(m);
    return;
  }
  TCustomControl::Dispatch(m);
}

// ---- streaming ----

void TQORImageBtn::DefineProperties(TPropertyList& list) {
  TCustomControl::DefineProperties(list);
  // The windowed control's colour and tab stop are not published by the button.
  list.Remove("Color");
  list.Remove("TabStop");
  // These repeat the 80 by 30 set in the constructor, so the two places have to change together.
  list.SetDefault("Width", "80");
  list.SetDefault("Height", "30");
  list.AddObject("PngObjects", FPngObjects.get());
  // GroupIndex has to be applied before Down, since SetDown turns true into false while the group
  // is 0.
  list.AddInt(
      "GroupIndex", [this] { return FGroupIndex; }, [this](int64_t v) { SetGroupIndex(static_cast<int32_t>(v)); }, 0);
  list.AddBool(
      "Down", [this] { return FDown; }, [this](bool v) { SetDown(v); }, false);
  list.AddBool(
      "AlignCenter", [this] { return FAlignCenter; }, [this](bool v) { SetAlignCenter(v); }, false);
  list.AddInt(
      "ModalResult", [this] { return FModalResult; }, [this](int64_t v) { SetModalResult(static_cast<int>(v)); }, 0);
  list.AddInt(
      "Spacing", [this] { return FSpacing; }, [this](int64_t v) { SetSpacing(static_cast<int32_t>(v)); }, 4);
  list.AddInt(
      "Margin", [this] { return FMargin; }, [this](int64_t v) { SetMargin(static_cast<int32_t>(v)); }, -1);
  list.AddInt(
      "LeftMargin", [this] { return FLeftMargin; }, [this](int64_t v) { SetLeftMargin(static_cast<int32_t>(v)); }, 0);
  list.AddBool(
      "CaptionFirstLineBold", [this] { return FCaptionFirstLineBold; }, [this](bool v) { SetCaptionFirstLineBold(v); },
      true);
  list.AddBool(
      "CaptionSecondLineBold", [this] { return FCaptionSecondLineBold; },
      [this](bool v) { SetCaptionSecondLineBold(v); }, false);
  list.AddInt(
      "CaptionLeftMargin", [this] { return FCaptionLeftMargin; },
      [this](int64_t v) { SetCaptionLeftMargin(static_cast<int32_t>(v)); }, 48);
  list.AddInt(
      "CaptionTopMargin", [this] { return FCaptionTopMargin; },
      [this](int64_t v) { SetCaptionTopMargin(static_cast<int32_t>(v)); }, -1);
  list.AddInt(
      "FontSize2", [this] { return FFontSize2; }, [this](int64_t v) { SetFontSize2(static_cast<int32_t>(v)); }, 8);
  list.AddColor(
      "FontColor2", [this] { return FFontColor2; }, [this](TColor v) { SetFontColor2(v); }, clWindowText);
  list.AddBool(
      "Transparent", [this] { return FTransparent; }, [this](bool v) { SetTransparent(v); }, true);
}

}  // namespace controls
