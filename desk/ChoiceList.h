// A list of lines to choose one from, in the findings list's manner: a click selects a line, a double click
// or Enter chooses it, Escape cancels; lines that cannot be chosen are shown dimmed and the selection passes them over.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desk/RowList.h"

namespace desk {

class TChoiceList : public TRowList {
 public:
  struct TLine {
    std::string Text;
    bool Offered = true;
  };
  explicit TChoiceList(platform::TComponent* owner);
  void SetLines(std::vector<TLine> lines);
  const std::vector<TLine>& Lines() const { return FLines; }
  int RowCount() const override { return static_cast<int>(FLines.size()); }

  std::function<void(int line)> OnChoose;
  std::function<void()> OnCancel;  // Escape

  void DblClick() override;
  // Enter and Escape are the list's own while it has the focus.
  void WMGetDlgCode(platform::TMessage& m) override;

 protected:
  bool Selectable(int row) const override { return FLines[static_cast<size_t>(row)].Offered; }
  void PaintRow(platform::TCanvas& canvas, int row, const platform::TRect& line, bool selected) override;
  bool RowKey(uint16_t key) override;

 private:
  void Choose();
  std::vector<TLine> FLines;
};

}  // namespace desk
