// The findings list: one line per finding (check mark, key, value, data, reason) under a heading line per
// category, excluded findings dimmed; scrolled with the wheel and the keyboard, the check mark choosing the
// finding for repair (space or a click on it toggles it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/ScanResult.h"
#include "ui/vcl/Controls.h"

namespace desk {

class TFindingsList : public platform::TCustomControl {
 public:
  struct TRow {
    int Category = 0;  // index into the categories
    int Finding = -1;  // index into its findings; -1 for the heading
  };

  explicit TFindingsList(platform::TComponent* owner);

  // Categories without findings get no heading; every finding starts chosen unless it is excluded.
  void SetFindings(const std::vector<cli::TCategoryResult>& categories);
  const std::vector<cli::TCategoryResult>& Categories() const { return FCategories; }
  int RowCount() const { return static_cast<int>(FRows.size()); }
  const TRow& Row(int index) const { return FRows.at(static_cast<size_t>(index)); }
  // The finding of a row, or nullptr for a heading.
  const cli::TFindingFields* FindingAt(int row) const;
  bool Checked(int row) const;
  void SetChecked(int row, bool value);
  // The chosen findings, in list order.
  std::vector<cli::TFindingFields> Chosen() const;

  int TopRow() const { return FTopRow; }
  void SetTopRow(int value);
  int Selected() const { return FSelected; }
  void SetSelected(int value);
  int RowHeight() const { return FRowHeight; }
  int VisibleRows() const;
  // Client point of a row's check mark (its centre), for hosts and tests that click it.
  platform::TPoint CheckMarkAt(int row) const;

  std::function<void()> OnChange;  // the chosen findings changed
  std::function<void()> OnSelect;  // another row is selected

  void Dispatch(platform::TMessage& m) override;
  void WMGetDlgCode(platform::TMessage& m) override;

 protected:
  void Paint() override;
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
  void KeyDown(uint16_t& key, platform::TShiftState shift) override;

 private:
  void Toggle(int row);
  void ScrollIntoView(int row);
  std::vector<cli::TCategoryResult> FCategories;
  std::vector<std::vector<bool>> FChecked;
  std::vector<TRow> FRows;
  int FTopRow = 0;
  int FSelected = -1;
  int FRowHeight = 18;
};

}  // namespace desk
