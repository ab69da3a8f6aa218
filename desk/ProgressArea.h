// The progress area: the running category and what it examines, a bar for its own progress and one for
// the whole scan, and the counts found so far.
#pragma once

#include <string>

#include "ui/vcl/Controls.h"

namespace desk {

struct TScanState;

class TProgressArea : public platform::TCustomControl {
 public:
  explicit TProgressArea(platform::TComponent* owner);
  // Takes what the state shows now and repaints when that changed.
  void ShowState(const TScanState& state);
  const std::string& CategoryLine() const { return FCategoryLine; }
  const std::string& CountLine() const { return FCountLine; }
  int Current() const { return FCurrent; }
  int Total() const { return FTotal; }

 protected:
  void Paint() override;

 private:
  std::string FCategoryLine, FDetail, FCountLine;
  int FCurrent = 0, FTotal = 0;
};

}  // namespace desk
