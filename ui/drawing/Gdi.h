// The window system's drawing functions on a device context, for code that draws on a context
// directly (block transfers with raster operations, brushes, regions, edges, saved states, origins).
#pragma once

#include <cstdint>

#include "ui/drawing/DeviceContext.h"
#include "ui/drawing/Geometry.h"

namespace platform {

// Block transfer of w x h pixels from src (sx, sy) to dest (x, y) with a ternary raster operation over
// pattern (dest's brush), source and destination. A 1-bit source is coloured first: black pixels take
// dest's text colour, white ones its background colour. A colour source going to a 1-bit destination
// gives white where it equals the source's background colour and black elsewhere. src may be nullptr
// for operations that do not read a source.
bool BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop);
// As BitBlt, scaling the source rectangle to the destination rectangle (nearest pixel).
bool StretchBlt(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, uint32_t rop);
bool PatBlt(HDC dest, int x, int y, int w, int h, uint32_t rop);

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH GetSysColorBrush(uint32_t index);  // a new brush; free it with DeleteObject like any other
void DeleteObject(HBRUSH brush);
int FillRect(HDC dc, const TRect& rect, HBRUSH brush);
int FrameRect(HDC dc, const TRect& rect, HBRUSH brush);
void DrawFocusRect(HDC dc, const TRect& rect);

COLORREF SetTextColor(HDC dc, COLORREF color);  // each returns the previous value
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int saved);
// Moves the drawing origin so that logical (0, 0) lands dx, dy further on the device.
void MoveWindowOrg(HDC dc, int dx, int dy);
bool SetViewportOrgEx(HDC dc, int x, int y, TPoint* old);
bool GetViewportOrgEx(HDC dc, TPoint* origin);

enum : int { NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3, RGN_ERROR = 0 };
// Regions are in logical coordinates of the context they are selected into at the time of selection.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// A rectangle whose corners are quarter ellipses of w x h.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h);
void DeleteObject(HRGN region);
bool PtInRegion(HRGN region, int x, int y);
// Replaces the clip (nullptr removes it).
int SelectClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, TRect* rect);

// Edges and flags of DrawEdge.
enum : uint32_t {
  BDR_RAISEDOUTER = 0x1,
  BDR_SUNKENOUTER = 0x2,
  BDR_RAISEDINNER = 0x4,
  BDR_SUNKENINNER = 0x8,
  EDGE_RAISED = 0x5,
  EDGE_SUNKEN = 0xA,
  EDGE_ETCHED = 0x6,
  EDGE_BUMP = 0x9,
  BF_LEFT = 0x1,
  BF_TOP = 0x2,
  BF_RIGHT = 0x4,
  BF_BOTTOM = 0x8,
  BF_RECT = 0xF,
  BF_MIDDLE = 0x800,
  BF_SOFT = 0x1000,
  BF_ADJUST = 0x2000,
  BF_FLAT = 0x4000,
  BF_MONO = 0x8000
};
// Classic edges: raised outer light/3D-dark-shadow, raised inner highlight/shadow, sunken the reverse;
// BF_FLAT draws outer edges in the shadow colour and inner ones in the face colour, BF_MONO in the window
// frame colour. BF_MIDDLE fills the inside with the face colour (window colour with BF_MONO); BF_ADJUST
// shrinks rect by the edges drawn.
// BF_SOFT swaps the top-left colours of each edge for the softer ones of a push button (raised: highlight
// outside, light inside; sunken: dark shadow outside, shadow inside).
bool DrawEdge(HDC dc, TRect& rect, uint32_t edge, uint32_t flags);

enum : uint32_t {
  DFC_BUTTON = 4,
  DFCS_BUTTONPUSH = 0x10,
  DFCS_INACTIVE = 0x100,
  DFCS_PUSHED = 0x200,
  DFCS_CHECKED = 0x400,
  DFCS_ADJUSTRECT = 0x2000,
  DFCS_FLAT = 0x4000,
  DFCS_MONO = 0x8000
};
// The classic push-button frame (DFC_BUTTON with DFCS_BUTTONPUSH; other kinds draw nothing and return false):
// a raised soft edge filled with the face colour, sunken when pushed, checked or flat. DFCS_ADJUSTRECT
// shrinks rect by 2 on every side afterwards.
bool DrawFrameControl(HDC dc, TRect& rect, uint32_t type, uint32_t state);

}  // namespace platform
