// Window messages: the message record, the window system's message numbers, the control messages
// (CM_*) and reflected notifications (CN_*) of the component library, key codes and shift states.
#pragma once

#include <cstdint>

#include "ui/drawing/Geometry.h"

namespace platform {

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HWND = uintptr_t;  // 0: no window

struct TMessage {
  uint32_t Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
  // Mouse messages: client position in the long parameter (x low, y high, both signed 16-bit), keys in
  // the word parameter. Key messages: the key code in the word parameter.
  int XPos() const { return static_cast<int16_t>(LParam & 0xFFFF); }
  int YPos() const { return static_cast<int16_t>((LParam >> 16) & 0xFFFF); }
  TPoint Pos() const { return {XPos(), YPos()}; }
  uint16_t Keys() const { return static_cast<uint16_t>(WParam); }
  uint16_t CharCode() const { return static_cast<uint16_t>(WParam); }
  void SetCharCode(uint16_t key) { WParam = key; }
};

inline LPARAM PointToLParam(TPoint p) {
  return static_cast<LPARAM>((static_cast<uint32_t>(static_cast<uint16_t>(p.X))) |
                             (static_cast<uint32_t>(static_cast<uint16_t>(p.Y)) << 16));
}

enum : uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ERASEBKGND = 0x0014,
  WM_SYSCOLORCHANGE = 0x0015,
  WM_SHOWWINDOW = 0x0018,
  WM_CANCELMODE = 0x001F,
  WM_SETCURSOR = 0x0020,
  WM_DRAWITEM = 0x002B,
  WM_MEASUREITEM = 0x002C,
  WM_NCCALCSIZE = 0x0083,
  WM_NCHITTEST = 0x0084,
  WM_NCPAINT = 0x0085,
  WM_GETDLGCODE = 0x0087,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_COMMAND = 0x0111,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
  WM_USER = 0x0400
};

inline constexpr uint32_t CM_BASE = 0xB000;
enum : uint32_t {
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_GOTFOCUS = CM_BASE + 2,
  CM_LOSTFOCUS = CM_BASE + 3,
  CM_CANCELMODE = CM_BASE + 4,
  CM_DIALOGKEY = CM_BASE + 5,
  CM_DIALOGCHAR = CM_BASE + 6,
  CM_FOCUSCHANGED = CM_BASE + 7,
  CM_PARENTFONTCHANGED = CM_BASE + 8,
  CM_PARENTCOLORCHANGED = CM_BASE + 9,
  CM_HITTEST = CM_BASE + 10,
  CM_VISIBLECHANGED = CM_BASE + 11,
  CM_ENABLEDCHANGED = CM_BASE + 12,
  CM_COLORCHANGED = CM_BASE + 13,
  CM_FONTCHANGED = CM_BASE + 14,
  CM_CURSORCHANGED = CM_BASE + 15,
  CM_TEXTCHANGED = CM_BASE + 18,
  CM_MOUSEENTER = CM_BASE + 19,
  CM_MOUSELEAVE = CM_BASE + 20,
  CM_BUTTONPRESSED = CM_BASE + 24,
  CM_SHOWINGCHANGED = CM_BASE + 25,
  CM_ENTER = CM_BASE + 26,
  CM_EXIT = CM_BASE + 27,
  CM_WANTSPECIALKEY = CM_BASE + 30,
  CM_RELEASE = CM_BASE + 33,
  CM_SHOWHINTCHANGED = CM_BASE + 34,
  CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
  CM_SYSCOLORCHANGE = CM_BASE + 36,
  CM_BIDIMODECHANGED = CM_BASE + 60,
  CM_PARENTBIDIMODECHANGED = CM_BASE + 61
};

inline constexpr uint32_t CN_BASE = 0xBC00;
enum : uint32_t {
  CN_COMMAND = CN_BASE + WM_COMMAND,
  CN_DRAWITEM = CN_BASE + WM_DRAWITEM,
  CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM,
  CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
  CN_KEYUP = CN_BASE + WM_KEYUP,
  CN_CHAR = CN_BASE + WM_CHAR
};

enum : uint16_t {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_CANCEL = 0x03,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_EXECUTE = 0x2B,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70
};

// Keys of mouse messages.
enum : uint16_t { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };
// Alt held, in the long parameter of key messages.
inline constexpr LPARAM KF_ALTDOWN_LPARAM = 0x20000000;

enum : int { HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2, HTBORDER = 18 };
enum : uint32_t {
  DLGC_WANTARROWS = 0x1,
  DLGC_WANTTAB = 0x2,
  DLGC_WANTALLKEYS = 0x4,
  DLGC_DEFPUSHBUTTON = 0x10,
  DLGC_UNDEFPUSHBUTTON = 0x20,
  DLGC_WANTCHARS = 0x80,
  DLGC_BUTTON = 0x2000
};
enum : uint32_t { BN_CLICKED = 0 };
enum : uint32_t { BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1, BS_OWNERDRAW = 0xB, BS_MULTILINE = 0x2000 };
enum : uint32_t {
  WS_CHILD = 0x40000000,
  WS_VISIBLE = 0x10000000,
  WS_BORDER = 0x00800000,
  WS_POPUP = 0x80000000u,
  WS_TABSTOP = 0x00010000,
  WS_EX_CLIENTEDGE = 0x200
};
enum : uint32_t { ODT_BUTTON = 4, ODA_DRAWENTIRE = 1, ODS_SELECTED = 0x1, ODS_DISABLED = 0x4, ODS_FOCUS = 0x10 };

enum TShiftStateBit : uint8_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64
};
using TShiftState = uint8_t;
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Shift state of a mouse message's keys, and of a key message's long parameter (Alt) plus the input
// driver's modifier keys.
TShiftState KeysToShiftState(uint16_t keys);
TShiftState KeyDataToShiftState(LPARAM keyData);

// The owner-draw request of a button (the long parameter of CN_DRAWITEM points to one).
class TDeviceContext;
struct TDrawItemStruct {
  uint32_t CtlType = ODT_BUTTON;
  uint32_t CtlID = 0;
  uint32_t itemID = 0;
  uint32_t itemAction = ODA_DRAWENTIRE;
  uint32_t itemState = 0;
  HWND hwndItem = 0;
  TDeviceContext* hDC = nullptr;
  TRect rcItem;
  uintptr_t itemData = 0;
};
struct TMeasureItemStruct {
  uint32_t CtlType = ODT_BUTTON;
  uint32_t CtlID = 0;
  uint32_t itemID = 0;
  uint32_t itemWidth = 0;
  uint32_t itemHeight = 0;
  uintptr_t itemData = 0;
};
// The long parameter of WM_NCCALCSIZE: rgrc[0] enters as the window rectangle (parent client
// coordinates) and leaves as the client rectangle.
struct TNCCalcSizeParams {
  TRect rgrc[3];
};

}  // namespace platform
