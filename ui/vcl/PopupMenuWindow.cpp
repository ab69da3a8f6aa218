// The pop-up menu window: measuring, placing, drawing, and choosing with the mouse and the keys.
#include "ui/vcl/PopupMenuWindow.h"

#include <algorithm>

#include "ui/drawing/Gdi.h"
#include "ui/drawing/TextLayout.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/SystemMetrics.h"

namespace platform {
namespace {
// Room left of the caption for a check mark, and right of it.
constexpr int kCheckRoom = 20, kTextRight = 16, kMinWidth = 80;
}  // namespace

TPopupMenuWindow::TPopupMenuWindow(TPopupMenu& menu) : TCustomControl(nullptr), FMenu(menu) {
  FVisible = false;
  FColor = clMenu;
  FParentFont = false;
  Font().Assign(&Screen().MenuFont);
  ControlStyle &= ~static_cast<TControlStyle>(csCaptureMouse);
}

void TPopupMenuWindow::WMNCCalcSize(TMessage& m) {
  auto* p = reinterpret_cast<TNCCalcSizeParams*>(m.LParam);
  if (p) InflateRect(p->rgrc[0], -1, -1);
}

void TPopupMenuWindow::WMNCPaint(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  if (!dc) return;
  TRect r{0, 0, Width(), Height()};
  DrawEdge(dc, r, BDR_RAISEDOUTER, BF_RECT);
}

void TPopupMenuWindow::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB; }

void TPopupMenuWindow::PopupAt(TPoint screen) {
  FItems.clear();
  TBitmap scratch(1, 1);
  scratch.Canvas().SetFont(Font());
  int width = kMinWidth, top = 0;
  TMenuItem& items = FMenu.Items();
  for (int i = 0; i < items.Count(); ++i) {
    TMenuItem* item = items.Items(i);
    if (!item->Visible) continue;
    int w = 0, h = GetSystemMetrics(SM_CYMENU);
    if (FMenu.OwnerDraw && item->OnMeasureItem) {
      h = 0;
      item->OnMeasureItem(item, scratch.Canvas(), w, h);
    } else {
      TRect r{0, 0, 0, 0};
      DrawText(scratch.Canvas().Handle(), item->Caption, r, DT_CALCRECT | DT_SINGLELINE);
      w = kCheckRoom + r.Width() + kTextRight;
    }
    width = std::max(width, w);
    FItems.push_back({item, {0, top, 0, top + h}});
    top += h;
  }
  for (TEntry& e : FItems) e.Rect.Right = width;
  int left = screen.X, y = screen.Y;
  const int outerWidth = width + 2, outerHeight = top + 2;
  if (left + outerWidth > Screen().Width) left = std::max(0, Screen().Width - outerWidth);
  if (y + outerHeight > Screen().Height) y = std::max(0, Screen().Height - outerHeight);
  FSelected = -1;
  FClosed = false;
  FChosen = nullptr;
  SetBounds(left, y, outerWidth, outerHeight);
  SetVisible(true);
  Application().BringToFront(this);
  Invalidate();
}

void TPopupMenuWindow::CloseMenu(TMenuItem* chosen) {
  if (FClosed) return;
  FClosed = true;
  FChosen = chosen;
  SetVisible(false);
}

int TPopupMenuWindow::ItemAt(TPoint p) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (PtInRect(FItems[i].Rect, p)) return static_cast<int>(i);
  return -1;
}

void TPopupMenuWindow::Select(int index) {
  if (index == FSelected) return;
  FSelected = index;
  Invalidate();
}

void TPopupMenuWindow::Step(int direction) {
  const int n = ItemCount();
  for (int k = 1; k <= n; ++k) {
    const int i = ((FSelected < 0 ? (direction > 0 ? -1 : 0) : FSelected) + direction * k % n + n) % n;
    if (Item(i)->Enabled) {
      Select(i);
      return;
    }
  }
}

void TPopupMenuWindow::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  Select(ItemAt({x, y}));
}

void TPopupMenuWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  const int i = ItemAt({x, y});
  if (i >= 0 && Item(i)->Enabled) CloseMenu(Item(i));
}

void TPopupMenuWindow::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  switch (key) {
    case VK_DOWN:
      Step(1);
      break;
    case VK_UP:
      Step(-1);
      break;
    case VK_RETURN:
    case VK_SPACE:
      if (FSelected >= 0 && Item(FSelected)->Enabled) CloseMenu(Item(FSelected));
      break;
    case VK_ESCAPE:
      CloseMenu(nullptr);
      break;
    default:
      return;
  }
  key = 0;
}

void TPopupMenuWindow::Dispatch(TMessage& m) {
  if (m.Msg == WM_CANCELMODE) {
    CloseMenu(nullptr);
    return;
  }
  TCustomControl::Dispatch(m);
}

void TPopupMenuWindow::Paint() {
  TCanvas& c = Canvas();
  for (int i = 0; i < ItemCount(); ++i) {
    TMenuItem* item = Item(i);
    const TRect r = ItemRect(i);
    const bool selected = i == FSelected;
    if (FMenu.OwnerDraw && item->OnDrawItem) {
      c.SetFont(Font());
      item->OnDrawItem(item, c, r, selected);
      continue;
    }
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(selected ? clHighlight : clMenu);
    c.FillRect(r);
    c.SetFont(Font());
    c.Font().SetColor(!item->Enabled ? clGrayText : selected ? clHighlightText : clMenuText);
    c.Brush().SetStyle(bsClear);
    if (item->Checked) {
      // A small tick left of the caption.
      const int x = r.Left + 6, y = (r.Top + r.Bottom) / 2;
      c.Pen().SetColor(c.Font().Color());
      for (int d = 0; d < 2; ++d) {
        c.MoveTo(x, y - 1 + d);
        c.LineTo(x + 3, y + 2 + d);
        c.LineTo(x + 8, y - 3 + d);
      }
    }
    TRect text{r.Left + kCheckRoom, r.Top, r.Right - kTextRight, r.Bottom};
    DrawText(c.Handle(), item->Caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
}

}  // namespace platform
