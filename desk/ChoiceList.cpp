// Drawing and choosing in a list of lines.
#include "desk/ChoiceList.h"

#include "ui/base/Colors.h"

namespace desk {

using namespace platform;

// Shows the lines and reports a choice through callbacks, while the base class keeps rows and
// selection. Double click and Enter meet in Choose, which does nothing without a selection.
TChoiceList::TChoiceList(TComponent* owner) : TRowList(owner) {}

void TChoiceList::SetLines(std::vector<TLine> lines) {
  // The lines go in before ResetRows, because RowCount and Selectable read them.
  FLines = std::move(lines);
  ResetRows();
  if (OnSelect) OnSelect();
}

void TChoiceList::Choose() {
  if (Selected() >= 0 && OnChoose) OnChoose(Selected());
}

void TChoiceList::DblClick() {
  TRowList::DblClick();
  Choose();
}

void TChoiceList::WMGetDlgCode(TMessage& m) { m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS; }

// True means the key was used, even if no callback is set.
bool TChoiceList::RowKey(uint16_t key) {
  if (key == VK_RETURN) {
    Choose();
  } else if (key == VK_ESCAPE) {
    if (OnCancel) OnCancel();
  } else {
    return false;
  }
  return true;
}

void TChoiceList::PaintRow(TCanvas& canvas, int row, const TRect& line, bool selected) {
  const TLine& l = FLines[static_cast<size_t>(row)];
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(selected ? clHighlight : Color());
  canvas.FillRect(line);
  canvas.Brush().SetStyle(bsClear);
  // Dimming wins over the selection colour.
  canvas.Font().SetColor(!l.Offered ? clGrayText : selected ? clHighlightText : clWindowText);
  canvas.TextRect(line, line.Left + 6, line.Top + 2, l.Text);
}

}  // namespace desk
