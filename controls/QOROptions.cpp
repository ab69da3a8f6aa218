// The options' setters, copying and streaming.
#include "controls/QOROptions.h"

#include "controls/ColorHelpers.h"
#include "controls/PushButton.h"
#include "ui/vcl/Streaming.h"

namespace controls {

using namespace platform;

// Holds a push button's look and turns each change that shows into a message to that button. The
// setters here first drop a value equal to the current one, then store it, then call Notify, which
// performs the message on the owner at once. The light and dark shades are never set from outside:
// they are worked out here from the default colours and again whenever the button or border colour
// changes. Assign and the streamed properties go through the same setters, so copying and loading
// keep the shades and the button in step.
TCustomOptions::TCustomOptions(TQORButton* owner)
    : FOwner(owner),
      FLightButtonColor(GetLightenColor(clBtnFace, 100)),
      FDarkButtonColor(GetDarkenColor(FButtonColor, 100)),
      FLightBorderColor(GetLightenColor(FBorderColor, 100)) {}

TPersistent* TCustomOptions::GetOwner() const { return FOwner; }

// Without an owner the change is stored and nobody is told.
void TCustomOptions::Notify(uint32_t message) const {
  if (FOwner) FOwner->Perform(message);
}

// Shared body of the setters that have no derived shade to refresh. The field is passed by
// reference and written before the message goes out, because the button may read it while handling
// the message.
template <class T>
void TCustomOptions::Change(T& field, T value, uint32_t message) {
  if (field == value) return;
  field = value;
  Notify(message);
}

void TCustomOptions::SetButtonColor(TColor value) {
  if (value == FButtonColor) return;
  FButtonColor = value;
  // Both shades must be fresh before Notify, since the button handles the message before this
  // setter returns.
  FLightButtonColor = GetLightenColor(value, 100);
  FDarkButtonColor = GetDarkenColor(value, 100);
  Notify(CM_BUTTONCOLORCHANGE);
}

void TCustomOptions::SetBorderColor(TColor value) {
  if (value == FBorderColor) return;
  FBorderColor = value;
  FLightBorderColor = GetLightenColor(value, 100);
  Notify(CM_BUTTONINVALIDATE);
}

void TCustomOptions::SetStyle(TQORStyle value) { Change(FStyle, value, CM_BUTTONINVALIDATE); }
void TCustomOptions::SetGradient(bool value) { Change(FGradient, value, CM_BUTTONINVALIDATE); }
void TCustomOptions::SetAlwaysShowBorder(bool value) { Change(FAlwaysShowBorder, value, CM_BUTTONINVALIDATE); }
void TCustomOptions::SetGradStartColor(TColor value) { Change(FGradStartColor, value, CM_BUTTONINVALIDATE); }
void TCustomOptions::SetGradStartHighlightColor(TColor value) {
  Change(FGradStartHighlightColor, value, CM_BUTTONINVALIDATE);
}
void TCustomOptions::SetGradStartDownColor(TColor value) { Change(FGradStartDownColor, value, CM_BUTTONINVALIDATE); }

// A null source or one of another class fails the cast and is left to the base class.
void TCustomOptions::Assign(const TPersistent* source) {
  auto* from = dynamic_cast<const TCustomOptions*>(source);
  if (!from) {
    TPersistent::Assign(source);
    return;
  }
  // Each setter that finds a difference sends its own message, so one copy can send up to eight.
  // The fields assigned directly have setters that only store, so nothing is skipped by going
  // round them.
  SetAlwaysShowBorder(from->FAlwaysShowBorder);
  SetBorderColor(from->FBorderColor);
  SetButtonColor(from->FButtonColor);
  FDownColor = from->FDownColor;
  FDownTextColor = from->FDownTextColor;
  SetGradient(from->FGradient);
  SetGradStartColor(from->FGradStartColor);
  SetGradStartDownColor(from->FGradStartDownColor);
  SetGradStartHighlightColor(from->FGradStartHighlightColor);
  FHighlightColor = from->FHighlightColor;
  FHighlightOnFocused = from->FHighlightOnFocused;
  FHighlightTextColor = from->FHighlightTextColor;
  FHighlightTrack = from->FHighlightTrack;
  SetStyle(from->FStyle);
}

void TCustomOptions::DefineProperties(TPropertyList& list) {
  TPersistent::DefineProperties(list);
  // The inner lambdas copy the member pointers, so they stay valid after this helper returns, but
  // they hold this object's address and must not be called after it is gone.
  auto colour = [&](const char* name, TColor TCustomOptions::*field, void (TCustomOptions::*set)(TColor), TColor def) {
    list.AddColor(
        name, [this, field] { return this->*field; }, [this, set](TColor v) { (this->*set)(v); }, def);
  };
  auto flag = [&](const char* name, bool TCustomOptions::*field, void (TCustomOptions::*set)(bool), bool def) {
    list.AddBool(
        name, [this, field] { return this->*field; }, [this, set](bool v) { (this->*set)(v); }, def);
  };
  // The last argument repeats the field's initial value in the class; change the two together.
  colour("HighlightColor", &TCustomOptions::FHighlightColor, &TCustomOptions::SetHighlightColor, clDefault);
  colour("ButtonColor", &TCustomOptions::FButtonColor, &TCustomOptions::SetButtonColor, clBtnFace);
  colour("BorderColor", &TCustomOptions::FBorderColor, &TCustomOptions::SetBorderColor, clWindowFrame);
  colour("HighlightTextColor", &TCustomOptions::FHighlightTextColor, &TCustomOptions::SetHighlightTextColor, clDefault);
  // The names stand in the order of TQORStyle, because the position is cast straight to the enum:
  // 1 is hlsFlat.
  list.AddEnum(
      "Style", {"hls3D", "hlsFlat", "hlsUltraFlat"}, [this] { return static_cast<int>(FStyle); },
      [this](int v) { SetStyle(static_cast<TQORStyle>(v)); }, hlsUltraFlat);
  colour("DownColor", &TCustomOptions::FDownColor, &TCustomOptions::SetDownColor, clDefault);
  colour("DownTextColor", &TCustomOptions::FDownTextColor, &TCustomOptions::SetDownTextColor, clDefault);
  flag("HighlightTrack", &TCustomOptions::FHighlightTrack, &TCustomOptions::SetHighlightTrack, true);
  flag("HighlightOnFocused", &TCustomOptions::FHighlightOnFocused, &TCustomOptions::SetHighlightOnFocused, true);
  flag("Gradient", &TCustomOptions::FGradient, &TCustomOptions::SetGradient, false);
  flag("AlwaysShowBorder", &TCustomOptions::FAlwaysShowBorder, &TCustomOptions::SetAlwaysShowBorder, false);
  colour("GradStartColor", &TCustomOptions::FGradStartColor, &TCustomOptions::SetGradStartColor, clDefault);
  colour("GradStartHighlightColor", &TCustomOptions::FGradStartHighlightColor,
         &TCustomOptions::SetGradStartHighlightColor, clDefault);
  colour("GradStartDownColor", &TCustomOptions::FGradStartDownColor, &TCustomOptions::SetGradStartDownColor, clDefault);
}

}  // namespace controls
