// System metrics, non-client metrics, the theme service (themes are never enabled here, so the canvas
// paths are the ones drawn) and the message box, with fixed classic values.
#pragma once

#include <cstdint>
#include <string>

#include "ui/drawing/DeviceContext.h"
#include "ui/vcl/Messages.h"

namespace platform {

enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXDLGFRAME = 7,
  SM_CYDLGFRAME = 8,
  SM_CYMENU = 15,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXMENUSIZE = 54,
  SM_CYMENUSIZE = 55
};
// Screen size from the screen object; the rest from a fixed table (menu height 19, border 1, edge 2).
int GetSystemMetrics(int index);

struct TNonClientMetrics {
  int iBorderWidth = 1;
  int iScrollWidth = 16;
  int iCaptionHeight = 18;
  int iMenuWidth = 18;
  int iMenuHeight = 19;
  TFontSpec lfMenuFont{"Tahoma", -11, 0};
};
enum : uint32_t { SPI_GETNONCLIENTMETRICS = 0x29 };
// Fills metrics; false (metrics untouched) when reading is switched off by SetNonClientMetricsReadable.
bool SystemParametersInfo(uint32_t action, TNonClientMetrics* metrics);
// A seam for callers' fallbacks: makes SystemParametersInfo fail (false) or work again (true).
void SetNonClientMetricsReadable(bool readable);

class TThemeServices {
 public:
  bool ThemesEnabled() const { return false; }
  bool ThemesAvailable() const { return false; }
};
TThemeServices& ThemeServices();

enum : uint32_t {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNO = 0x4,
  MB_TYPEMASK = 0xF,
  MB_ICONERROR = 0x10,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
// Goes to the application's message-box handler (default: IDOK; a live display shows TMessageForm); every box
// is kept for tests.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, uint32_t flags);

}  // namespace platform
