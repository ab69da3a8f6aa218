// The fixed system colour table and the colour names used by streaming.
#include "ui/base/Colors.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/text/Text.h"

namespace platform {
namespace {

// The classic Windows defaults, so that drawing is the same on every machine.
constexpr std::array<uint32_t, 31> kSysColors = {
    RGB(0xC8, 0xC8, 0xC8),  // scroll bar
    RGB(0x00, 0x00, 0x00),  // desktop background
    RGB(0x00, 0x54, 0xE3),  // active caption
    RGB(0x7A, 0x96, 0xDF),  // inactive caption
    RGB(0xFF, 0xFF, 0xFF),  // menu
    RGB(0xFF, 0xFF, 0xFF),  // window
    RGB(0x00, 0x00, 0x00),  // window frame
    RGB(0x00, 0x00, 0x00),  // menu text
    RGB(0x00, 0x00, 0x00),  // window text
    RGB(0xFF, 0xFF, 0xFF),  // caption text
    RGB(0xD4, 0xD0, 0xC8),  // active border
    RGB(0xD4, 0xD0, 0xC8),  // inactive border
    RGB(0x80, 0x80, 0x80),  // application work space
    RGB(0x31, 0x6A, 0xC5),  // highlight
    RGB(0xFF, 0xFF, 0xFF),  // highlight text
    RGB(0xD4, 0xD0, 0xC8),  // button face
    RGB(0x80, 0x80, 0x80),  // button shadow
    RGB(0x80, 0x80, 0x80),  // grey text
    RGB(0x00, 0x00, 0x00),  // button text
    RGB(0xD8, 0xE4, 0xF8),  // inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // button highlight
    RGB(0x40, 0x40, 0x40),  // 3D dark shadow
    RGB(0xD4, 0xD0, 0xC8),  // 3D light
    RGB(0x00, 0x00, 0x00),  // info text
    RGB(0xFF, 0xFF, 0xE1),  // info background
    RGB(0xB5, 0xB5, 0xB5),  // (unused entry 25)
    RGB(0x00, 0x00, 0x80),  // hot light
    RGB(0x3D, 0x95, 0xFF),  // gradient active caption
    RGB(0x9D, 0xB9, 0xEB),  // gradient inactive caption
    RGB(0x31, 0x6A, 0xC5),  // menu highlight
    RGB(0xEC, 0xE9, 0xD8),  // menu bar
};

constexpr std::pair<TColor, const char*> kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};

}  // namespace

uint32_t GetSysColor(uint32_t index) { return index < kSysColors.size() ? kSysColors[index] : 0; }

TColor ColorToRGB(TColor color) {
  if (color < 0) return static_cast<TColor>(GetSysColor(static_cast<uint32_t>(color) & 0xFF));
  return color;
}

std::optional<std::string> ColorToIdent(TColor color) {
  for (const auto& [value, name] : kColorNames)
    if (value == color) return std::string(name);
  return std::nullopt;
}

std::optional<TColor> IdentToColor(const std::string& name) {
  for (const auto& [value, ident] : kColorNames)
    if (SameText(ident, name)) return value;
  return std::nullopt;
}

std::string ColorToString(TColor color) {
  if (auto ident = ColorToIdent(color)) return *ident;
  return std::to_string(color);
}

std::optional<TColor> StringToColor(const std::string& text) {
  if (auto c = IdentToColor(text)) return c;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    ++first;
    base = 16;
  }
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value, base);
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  if (value < INT32_MIN || value > UINT32_MAX) return std::nullopt;
  return static_cast<TColor>(static_cast<uint32_t>(value));
}

}  // namespace platform
