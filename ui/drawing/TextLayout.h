// DrawText: text laid out in a rectangle by the flags below. Lines end at CR, LF or CR LF (unless
// DT_SINGLELINE); DT_WORDBREAK also breaks at spaces where a line would pass the right edge (a word
// wider than the rectangle stands alone on its line). "&" marks the next character as the underlined
// accelerator and "&&" is a plain "&", unless DT_NOPREFIX. DT_VCENTER and DT_BOTTOM act only with
// DT_SINGLELINE, as on the window system. DT_CALCRECT draws nothing and sets rect's right and bottom to
// the text's extent. DT_RTLREADING sets the reading order; the texts used are left-to-right, so it changes
// no pixel. The text is clipped to rect unless DT_NOCLIP. Returns the height of the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/drawing/DeviceContext.h"
#include "ui/drawing/Geometry.h"

namespace platform {

enum : uint32_t {
  DT_TOP = 0x0,
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_TABSTOP = 0x80,
  DT_NOCLIP = 0x100,
  DT_EXTERNALLEADING = 0x200,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
  DT_INTERNAL = 0x1000,
  DT_EDITCONTROL = 0x2000,
  DT_PATH_ELLIPSIS = 0x4000,
  DT_END_ELLIPSIS = 0x8000,
  DT_MODIFYSTRING = 0x10000,
  DT_RTLREADING = 0x20000,
  DT_WORD_ELLIPSIS = 0x40000,
  DT_NOFULLWIDTHCHARBREAK = 0x80000,
  DT_HIDEPREFIX = 0x100000,
  DT_PREFIXONLY = 0x200000
};

// Draws with the context's font and text colour; with an opaque background mode each line's cell is
// filled with the background colour first.
int DrawText(HDC dc, std::string_view text, TRect& rect, uint32_t flags);

// The character that "&" marks as the accelerator of a text drawn with prefixes, or 0 when none is marked.
char AcceleratorChar(std::string_view text);

}  // namespace platform
