// The progress area: the running category and what it examines, a bar for its own progress and one for
// the whole scan, and the counts found so far.
#pragma once

#include <string>

#include "desk/PaintedPanel.h"

namespace desk {

struct TScanState;

class TProgressArea : public TPaintedPanel {
 public:
  explicit TProgressArea(platform::TComponent* owner);
  // Takes what the state shows now and repaints when that changed.
  void ShowState(const TScanState& state);
  // Work of unknown length (a repair, an undo): its line and detail, the category bar sweeping back and forth
  // as Step is called, the counts of the last scan left as they were.
  void ShowWork(const std::string& line, const std::string& detail);
  void Step();
  bool Working() const { return FWorking; }
  const std::string& CategoryLine() const { return FCategoryLine; }
  const std::string& CountLine() const { return FCountLine; }
  int Current() const { return FCurrent; }
  int Total() const { return FTotal; }

 protected:
  void Paint() override;

 private:
  std::string FCategoryLine, FDetail, FCountLine;
  int FCurrent = 0, FTotal = 0;
  bool FWorking = false;
  int FStep = 0;
};

}  // namespace desk
