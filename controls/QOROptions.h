// The push button's colours and look, grouped in one options object that tells its button when a change
// needs a repaint (or, for the button colour, new glyph images).
#pragma once

#include <cstdint>

#include "ui/base/Colors.h"
#include "ui/base/Persistent.h"

namespace controls {

class TQORButton;

enum TQORStyle : uint8_t { hls3D, hlsFlat, hlsUltraFlat };

class TCustomOptions : public platform::TPersistent {
 public:
  explicit TCustomOptions(TQORButton* owner);

  // From another options object: the setters' properties through their setters, the rest directly.
  void Assign(const platform::TPersistent* source) override;
  platform::TPersistent* GetOwner() const override;
  void DefineProperties(platform::TPropertyList& list) override;

  platform::TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(platform::TColor v) { FHighlightColor = v; }
  platform::TColor ButtonColor() const { return FButtonColor; }
  void SetButtonColor(platform::TColor value);
  platform::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(platform::TColor value);
  platform::TColor HighlightTextColor() const { return FHighlightTextColor; }
  void SetHighlightTextColor(platform::TColor v) { FHighlightTextColor = v; }
  TQORStyle Style() const { return FStyle; }
  void SetStyle(TQORStyle value);
  // Kept up to date from the button and border colours.
  platform::TColor LightButtonColor() const { return FLightButtonColor; }
  platform::TColor DarkButtonColor() const { return FDarkButtonColor; }
  platform::TColor LightBorderColor() const { return FLightBorderColor; }
  platform::TColor DownColor() const { return FDownColor; }
  void SetDownColor(platform::TColor v) { FDownColor = v; }
  platform::TColor DownTextColor() const { return FDownTextColor; }
  void SetDownTextColor(platform::TColor v) { FDownTextColor = v; }
  bool HighlightTrack() const { return FHighlightTrack; }
  void SetHighlightTrack(bool v) { FHighlightTrack = v; }
  bool HighlightOnFocused() const { return FHighlightOnFocused; }
  void SetHighlightOnFocused(bool v) { FHighlightOnFocused = v; }
  bool Gradient() const { return FGradient; }
  void SetGradient(bool value);
  bool AlwaysShowBorder() const { return FAlwaysShowBorder; }
  void SetAlwaysShowBorder(bool value);
  platform::TColor GradStartColor() const { return FGradStartColor; }
  void SetGradStartColor(platform::TColor value);
  platform::TColor GradStartHighlightColor() const { return FGradStartHighlightColor; }
  void SetGradStartHighlightColor(platform::TColor value);
  platform::TColor GradStartDownColor() const { return FGradStartDownColor; }
  void SetGradStartDownColor(platform::TColor value);

 private:
  // Sends the message to the owner button at once.
  void Notify(uint32_t message) const;
  template <class T>
  void Change(T& field, T value, uint32_t message);

  TQORButton* FOwner;
  platform::TColor FHighlightColor = platform::clDefault;
  platform::TColor FButtonColor = platform::clBtnFace;
  platform::TColor FBorderColor = platform::clWindowFrame;
  platform::TColor FHighlightTextColor = platform::clDefault;
  TQORStyle FStyle = hlsUltraFlat;
  platform::TColor FLightButtonColor;
  platform::TColor FDarkButtonColor;
  platform::TColor FDownColor = platform::clDefault;
  platform::TColor FDownTextColor = platform::clDefault;
  platform::TColor FLightBorderColor;
  bool FHighlightTrack = true;
  bool FHighlightOnFocused = true;
  bool FGradient = false;
  bool FAlwaysShowBorder = false;
  platform::TColor FGradStartColor = platform::clDefault;
  platform::TColor FGradStartHighlightColor = platform::clDefault;
  platform::TColor FGradStartDownColor = platform::clDefault;
};

class TQOROptions : public TCustomOptions {
 public:
  using TCustomOptions::TCustomOptions;
};

// A colour property left at clDefault or clNone stands for its fallback.
inline platform::TColor Fallback(platform::TColor value, platform::TColor fallback) {
  return value == platform::clDefault || value == platform::clNone ? fallback : value;
}

}  // namespace controls
