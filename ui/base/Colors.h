// Colour values: 0x00BBGGRR for plain colours, high byte 0xFF for system colours, and the fixed system
// colour table that ColorToRGB resolves them through (the classic Windows defaults, never the host's).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using TColor = int32_t;
using COLORREF = uint32_t;

constexpr TColor SysColor(uint32_t index) { return static_cast<TColor>(0xFF000000u | index); }

// Indexes of the system colour table (COLOR_*).
enum : uint32_t {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  COLOR_HOTLIGHT = 26,
  COLOR_GRADIENTACTIVECAPTION = 27,
  COLOR_GRADIENTINACTIVECAPTION = 28,
  COLOR_MENUHILIGHT = 29,
  COLOR_MENUBAR = 30
};

inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                        clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                        clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                        clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;

inline constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR), clBackground = SysColor(COLOR_BACKGROUND),
                        clActiveCaption = SysColor(COLOR_ACTIVECAPTION),
                        clInactiveCaption = SysColor(COLOR_INACTIVECAPTION), clMenu = SysColor(COLOR_MENU),
                        clWindow = SysColor(COLOR_WINDOW), clWindowFrame = SysColor(COLOR_WINDOWFRAME),
                        clMenuText = SysColor(COLOR_MENUTEXT), clWindowText = SysColor(COLOR_WINDOWTEXT),
                        clCaptionText = SysColor(COLOR_CAPTIONTEXT), clActiveBorder = SysColor(COLOR_ACTIVEBORDER),
                        clInactiveBorder = SysColor(COLOR_INACTIVEBORDER),
                        clAppWorkSpace = SysColor(COLOR_APPWORKSPACE), clHighlight = SysColor(COLOR_HIGHLIGHT),
                        clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT), clBtnFace = SysColor(COLOR_BTNFACE),
                        clBtnShadow = SysColor(COLOR_BTNSHADOW), clGrayText = SysColor(COLOR_GRAYTEXT),
                        clBtnText = SysColor(COLOR_BTNTEXT),
                        clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT),
                        clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT), cl3DDkShadow = SysColor(COLOR_3DDKSHADOW),
                        cl3DLight = SysColor(COLOR_3DLIGHT), clInfoText = SysColor(COLOR_INFOTEXT),
                        clInfoBk = SysColor(COLOR_INFOBK), clHotLight = SysColor(COLOR_HOTLIGHT),
                        clGradientActiveCaption = SysColor(COLOR_GRADIENTACTIVECAPTION),
                        clGradientInactiveCaption = SysColor(COLOR_GRADIENTINACTIVECAPTION),
                        clMenuHighlight = SysColor(COLOR_MENUHILIGHT), clMenuBar = SysColor(COLOR_MENUBAR);

// In a colour property these mean "use the fallback colour"; ColorToRGB leaves them as they are.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The image list's colour words: no colour, and the list's own default.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(r | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16));
}
constexpr uint8_t GetRValue(uint32_t c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GetGValue(uint32_t c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(uint32_t c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// The colour of system colour table entry index (0..30); black for indexes outside the table.
uint32_t GetSysColor(uint32_t index);

// A system colour becomes its table value; any other value (plain, clNone, clDefault) is returned unchanged.
TColor ColorToRGB(TColor color);

// Names of the standard and system colours ("clBtnFace"), as forms are streamed with them.
std::optional<std::string> ColorToIdent(TColor color);
std::optional<TColor> IdentToColor(const std::string& name);
// The name when there is one, otherwise the decimal value; StringToColor accepts both (and "$hex").
std::string ColorToString(TColor color);
std::optional<TColor> StringToColor(const std::string& text);

}  // namespace platform
