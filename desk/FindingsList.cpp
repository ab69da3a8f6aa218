// Drawing, scrolling and choosing in the findings list.
#include "desk/FindingsList.h"

#include <algorithm>

#include "desk/Categories.h"
#include "ui/base/Colors.h"

namespace desk {

using namespace platform;

namespace {
// Shows findings grouped under category headings, each with a check mark, and hands back the
// ticked ones. SetFindings copies the results and flattens them into rows that hold a category and
// a finding index, with -1 marking a heading. The marks lie in FChecked, indexed just like the
// findings, and FChosenCount has to follow each change to them. Mouse and keyboard both end in
// SetChecked, which keeps the count, repaints and calls OnChange.
constexpr int kCheckLeft = 6, kCheckSize = 12, kTextLeft = 24;
// Column starts as shares of the width after the check mark: key, value, data, reason.
constexpr double kColumns[] = {0.0, 0.42, 0.58, 0.84};
}  // namespace

TFindingsList::TFindingsList(TComponent* owner) : TRowList(owner) {}

void TFindingsList::SetFindings(const std::vector<cli::TCategoryResult>& categories) {
  FCategories = categories;
  FChecked.clear();
  FRows.clear();
  FChosenCount = 0;
  for (size_t c = 0; c < FCategories.size(); ++c) {
    const auto& findings = FCategories[c].Findings;
    // Added for an empty category too, so that marks and categories share their indexes.
    FChecked.emplace_back();
    for (const auto& f : findings) {
      // Excluded findings start unticked.
      FChecked.back().push_back(!f.Excluded);
      if (!f.Excluded) ++FChosenCount;
    }
    if (findings.empty()) continue;
    // Categories with 2, 0 and 1 findings give five rows: {0,-1}, {0,0}, {0,1}, {2,-1}, {2,0}.
    FRows.push_back({static_cast<int>(c), -1});
    for (size_t i = 0; i < findings.size(); ++i) FRows.push_back({static_cast<int>(c), static_cast<int>(i)});
  }
  ResetRows();
  if (OnChange) OnChange();
  if (OnSelect) OnSelect();
}

// Null for a heading or a row out of range; the other methods use this as their test for a real
// finding.
const cli::TFindingFields* TFindingsList::FindingAt(int row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  const TRow& r = Row(row);
  if (r.Finding < 0) return nullptr;
  return &FCategories[static_cast<size_t>(r.Category)].Findings[static_cast<size_t>(r.Finding)];
}

bool TFindingsList::Checked(int row) const {
  if (!FindingAt(row)) return false;
  const TRow& r = Row(row);
  return FChecked[static_cast<size_t>(r.Category)][static_cast<size_t>(r.Finding)];
}

void TFindingsList::SetChecked(int row, bool value) {
  // Leaving when nothing changes keeps the count right, as it moves by one for each real change.
  if (!FindingAt(row) || Checked(row) == value) return;
  const TRow& r = Row(row);
  FChecked[static_cast<size_t>(r.Category)][static_cast<size_t>(r.Finding)] = value;
  FChosenCount += value ? 1 : -1;
  Invalidate();
  if (OnChange) OnChange();
}

void TFindingsList::SetAllChecked(bool value) {
  int count = 0;
  for (auto& marks : FChecked) {
    marks.assign(marks.size(), value);
    if (value) count += static_cast<int>(marks.size());
  }
  // Comparing counts is enough: a full count means all were ticked already, and zero means none
  // were.
  if (count == FChosenCount) return;
  FChosenCount = count;
  Invalidate();
  if (OnChange) OnChange();
}

void TFindingsList::Toggle(int row) { SetChecked(row, !Checked(row)); }

// Copies the findings in row order. Checked is true only where FindingAt is not null, so the
// dereference holds.
std::vector<cli::TFindingFields> TFindingsList::Chosen() const {
  std::vector<cli::TFindingFields> out;
  for (int i = 0; i < RowCount(); ++i)
    if (Checked(i)) out.push_back(*FindingAt(i));
  return out;
}

// The middle of the box, 6 + 12 / 2 = 12 pixels from the left.
TPoint TFindingsList::CheckMarkAt(int row) const { return RowPoint(row, kCheckLeft + kCheckSize / 2); }

void TFindingsList::RowPressed(int row, TMouseButton button, int x) {
  // The whole strip left of the text counts, not just the box from 6 to 18.
  if (button == mbLeft && x < kTextLeft) Toggle(row);
}

bool TFindingsList::RowKey(uint16_t key) {
  if (key != VK_SPACE) return false;
  // On a heading or with no selection this changes nothing, yet the key still counts as used.
  Toggle(Selected());
  return true;
}

void TFindingsList::PaintRow(TCanvas& canvas, int i, const TRect& line, bool selected) {
  const int top = line.Top, width = line.Width() - kTextLeft;
  const TRow& r = Row(i);
  const cli::TCategoryResult& category = FCategories[static_cast<size_t>(r.Category)];
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(selected ? clHighlight : r.Finding < 0 ? clBtnFace : Color());
  canvas.FillRect(line);
  canvas.Brush().SetStyle(bsClear);
  if (r.Finding < 0) {
    const int shown = static_cast<int>(category.Findings.size());
    std::string heading =
        CategoryCaption(category.Category) + "  (" + std::to_string(shown) + (shown == 1 ? " finding" : " findings");
    if (category.Excluded) heading += ", " + std::to_string(category.Excluded) + " excluded";
    heading += ")";
    canvas.Font().SetStyle(fsBold);
    canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
    canvas.TextRect(line, 4, top + 2, heading);
    // Back to plain, or the rows drawn next would be bold.
    canvas.Font().SetStyle(0);
    return;
  }
  const cli::TFindingFields& f = category.Findings[static_cast<size_t>(r.Finding)];
  // The box is centred in the line: at a height of 20 it starts 4 pixels down.
  const int height = line.Height();
  // The check mark: a box, ticked when chosen.
  const TRect box{kCheckLeft, top + (height - kCheckSize) / 2, kCheckLeft + kCheckSize,
                  top + (height - kCheckSize) / 2 + kCheckSize};
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clWindow);
  canvas.Pen().SetColor(f.Excluded ? clGrayText : clWindowText);
  canvas.Rectangle(box);
  if (Checked(i)) {
    canvas.Pen().SetColor(clWindowText);
    // Drawn twice, one pixel apart, for a thicker tick.
    for (int d = 0; d < 2; ++d) {
      canvas.MoveTo(box.Left + 2, box.Top + 5 + d);
      canvas.LineTo(box.Left + 5, box.Top + 8 + d);
      canvas.LineTo(box.Right - 2, box.Top + 2 + d);
    }
  }
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetColor(f.Excluded ? clGrayText : selected ? clHighlightText : clWindowText);
  const std::string columns[] = {f.Root + f.Key, f.Value, f.Data, f.Excluded ? f.Reason + " (excluded)" : f.Reason};
  for (size_t c = 0; c < 4; ++c) {
    const int left = kTextLeft + static_cast<int>(width * kColumns[c]);
    const int right = c + 1 < 4 ? kTextLeft + static_cast<int>(width * kColumns[c + 1]) - 4 : line.Right;
    canvas.TextRect({left, top, right, top + height}, left, top + 2, columns[c]);
  }
}

}  // namespace desk
