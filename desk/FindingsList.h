// The findings list: one line per finding (check mark, key, value, data, reason) under a heading line per
// category, excluded findings dimmed; scrolled with the wheel and the keyboard, the check mark choosing the
// finding for repair (space or a click on it toggles it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/ScanResult.h"
#include "desk/RowList.h"

namespace desk {

class TFindingsList : public TRowList {
 public:
  struct TRow {
    int Category = 0;  // index into the categories
    int Finding = -1;  // index into its findings; -1 for the heading
  };

  explicit TFindingsList(platform::TComponent* owner);

  // Categories without findings get no heading; every finding starts chosen unless it is excluded.
  void SetFindings(const std::vector<cli::TCategoryResult>& categories);
  const std::vector<cli::TCategoryResult>& Categories() const { return FCategories; }
  int RowCount() const override { return static_cast<int>(FRows.size()); }
  const TRow& Row(int index) const { return FRows.at(static_cast<size_t>(index)); }
  // The finding of a row, or nullptr for a heading.
  const cli::TFindingFields* FindingAt(int row) const;
  bool Checked(int row) const;
  void SetChecked(int row, bool value);
  // Every finding chosen or none, in one change.
  void SetAllChecked(bool value);
  // The chosen findings, in list order.
  std::vector<cli::TFindingFields> Chosen() const;
  // How many are chosen, kept as the marks change: the window asks after every change.
  int ChosenCount() const { return FChosenCount; }

  // Client point of a row's check mark (its centre), for hosts and tests that click it.
  platform::TPoint CheckMarkAt(int row) const;

  std::function<void()> OnChange;  // the chosen findings changed

 protected:
  void PaintRow(platform::TCanvas& canvas, int row, const platform::TRect& line, bool selected) override;
  bool RowKey(uint16_t key) override;
  void RowPressed(int row, platform::TMouseButton button, int x) override;

 private:
  void Toggle(int row);
  std::vector<cli::TCategoryResult> FCategories;
  std::vector<std::vector<bool>> FChecked;
  int FChosenCount = 0;
  std::vector<TRow> FRows;
};

}  // namespace desk
