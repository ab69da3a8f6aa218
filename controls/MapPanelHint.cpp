// TMapPanel's hint for the cell under the mouse: creation on hit test, placement, the hiding timer, and
// the application-wide hint window class once the panel's form has loaded.
#include <cstdlib>

#include "controls/MapPanelControl.h"
#include "ui/vcl/Application.h"

namespace controls {

using namespace platform;

namespace {
// The hint sits this far below the mouse; moves within the slack of its last place do not move it.
constexpr int kHintBelow = 18;
constexpr int kHintSlack = 20;
// One legend line per colour index.
constexpr int kLegendLines = 8;
}  // namespace

void TMapPanel::EnsureMoveHint() {
  if (FMoveHint) return;
  FMoveHint = new TMoveHint(this);
  FMoveHint->SetParent(this);
}

void TMapPanel::WMNCHitTest(TMessage& m) {
  TCustomControl::WMNCHitTest(m);
  if (m.Result == HTCLIENT) EnsureMoveHint();
}

void TMapPanel::CMMouseLeave(TMessage& m) {
  TCustomControl::CMMouseLeave(m);
  if (!FMoveHint) return;
  DrawBackground();
  delete FMoveHint;
  FMoveHint = nullptr;
}

void TMapPanel::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  if (InState(csDesigning) || !FShowHint || FHint.Count() < kLegendLines) return;
  if (!PtInRect(ClientRect(), {x, y})) return;
  const int32_t cell = GetRectIndex(x, y);
  // A point on no cell (the top row and left column of pixels) has no kind to name.
  if (cell >= GetRectCount()) return;
  const TColorIndex i = GetColorItem(cell);
  // Every move is preceded by a hit test that makes the window; a move sent on its own is not.
  EnsureMoveHint();
  FMoveHint->SetRColor(GetBrushColor(i));
  const TPoint p = ClientToScreen({x, y + kHintBelow});
  if (FMoveHint->Showing()) {
    if (p == FLastHintPos)
      FHintTimer->SetEnabled(true);
    else
      ShowHintAt(p, i);
    return;
  }
  if (std::abs(p.X - FLastHintPos.X) <= kHintSlack && std::abs(p.Y - FLastHintPos.Y) <= kHintSlack) {
    FHintTimer->SetEnabled(true);
    return;
  }
  ShowHintAt(p, i);
}

void TMapPanel::ShowHintAt(TPoint p, TColorIndex colorIndex) {
  FHintTimer->SetEnabled(false);
  FMoveHint->ActivateHint({p.X, p.Y, p.X, p.Y}, FHint[colorIndex]);
  FMoveHint->Show();
  FLastHintPos = p;
}

void TMapPanel::DoTimerTimer(TObject*) {
  if (FMoveHint && FMoveHint->Showing()) FMoveHint->Hide();
  FHintTimer->SetEnabled(false);
}

void TMapPanel::Loaded() {
  if (InState(csDesigning)) return;
  TCustomControl::Loaded();
  Application().HintWindowClass = [](TComponent* owner) -> THintWindow* { return new TMoveHint(owner); };
}

}  // namespace controls
