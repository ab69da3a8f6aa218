// Drawing the progress area.
#include "desk/ProgressArea.h"

#include <algorithm>

#include "desk/Categories.h"
#include "desk/ScanFeed.h"
#include "ui/base/Colors.h"

namespace desk {

using namespace platform;

namespace {
// The sweep of work of unknown length: a block of a fifth of the bar, moved a twentieth a step.
constexpr int kSweepSteps = 20, kSweepShare = 5;
}  // namespace

TProgressArea::TProgressArea(TComponent* owner) : TPaintedPanel(owner) { SetColor(clBtnFace); }

// Builds the texts first and compares them with those on view, so frequent calls with nothing new
// cost no repaint. The order of the cases matters: a running scan hides any other flag, and an
// error is reported ahead of an abort.
void TProgressArea::ShowState(const TScanState& s) {
  std::string category;
  if (s.Running)
    category = "Scanning: " + CategoryCaption(s.Current);
  else if (!s.Error.empty())
    category = "The scan stopped: " + s.Error;
  else if (s.Aborted)
    category = "Aborted in " + CategoryCaption(s.Current);
  else if (s.Finished)
    category = "Scan complete";
  else
    category = "Ready: choose the categories, then Scan";
  std::string counts = std::to_string(s.Found()) + (s.Found() == 1 ? " finding" : " findings") + " in " +
                       std::to_string(s.Categories.size()) + (s.Categories.size() == 1 ? " category" : " categories");
  if (s.Excluded()) counts += ", " + std::to_string(s.Excluded()) + " excluded";
  if (!s.FileTree) counts += " (no file tree: findings about files are not reliable)";
  const std::string detail = s.Running ? s.ProgressText : std::string();
  // A scan that finished without an abort shows a full bar whatever its last category reported;
  // one that was aborted or stopped keeps the point it had reached.
  const int current = s.Running ? s.CurrentProgress : (s.Finished && !s.Aborted ? 100 : s.CurrentProgress);
  // After ShowWork the comparison is skipped, since the sweep has to be taken off even if every
  // text matches.
  if (!FWorking && category == FCategoryLine && counts == FCountLine && detail == FDetail && current == FCurrent &&
      s.TotalProgress == FTotal)
    return;
  FWorking = false;
  FCategoryLine = category;
  FCountLine = counts;
  FDetail = detail;
  FCurrent = current;
  FTotal = s.TotalProgress;
  Invalidate();
}

// Both percentages go to zero so that the sweeping block is drawn over an empty bar and the lower
// bar is empty too. This mode lasts until the next ShowState.
void TProgressArea::ShowWork(const std::string& line, const std::string& detail) {
  FWorking = true;
  FStep = 0;
  FCategoryLine = line;
  FDetail = detail;
  FCurrent = FTotal = 0;
  Invalidate();
}

// A tick that arrives after ShowState has ended the work changes nothing and causes no repaint.
void TProgressArea::Step() {
  if (!FWorking) return;
  ++FStep;
  Invalidate();
}

void TProgressArea::Paint() {
  TCanvas& canvas = BeginPanelPaint();
  const TRect client = ClientRect();
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().SetStyle(fsBold);
  canvas.TextRect({4, 2, client.Right - 4, 18}, 4, 2, FCategoryLine);
  canvas.Font().SetStyle(0);
  canvas.TextRect({4, 20, client.Right - 4, 36}, 4, 20, FDetail);
  // The two bars: this category, the whole scan.
  const auto bar = [&](int top, int percent, TColor color) {
    const TRect frame{4, top, client.Right - 4, top + 12};
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWindow);
    canvas.Pen().SetColor(clBtnShadow);
    canvas.Rectangle(frame);
    // The two pixels taken off are the frame's sides. With a client 400 wide the frame is 392, so
    // 50 percent fills 195 of 390; clamping keeps a value outside 0 to 100 within the frame.
    const int fill = (frame.Width() - 2) * std::clamp(percent, 0, 100) / 100;
    canvas.Brush().SetColor(color);
    if (fill > 0) canvas.FillRect({frame.Left + 1, frame.Top + 1, frame.Left + 1 + fill, frame.Bottom - 1});
  };
  // Drawn before the sweep, because its background would cover the block.
  bar(38, FCurrent, RGB(0x3C, 0x8C, 0xDC));
  if (FWorking) {
    // Back and forth, so that a person sees the work go on.
    const int span = client.Width() - 10, block = span / kSweepShare;
    // The phase counts 0 to 39 and is folded at 20, so the block turns round at each end without a
    // jump. With a client 410 wide the span is 400 and the block 80: step 5 puts it at 85, step 20
    // at 325, its right edge on the frame's inner edge, and step 35 at 85 again.
    const int phase = FStep % (2 * kSweepSteps), at = phase < kSweepSteps ? phase : 2 * kSweepSteps - phase;
    const int left = 5 + (span - block) * at / kSweepSteps;
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(RGB(0x3C, 0x8C, 0xDC));
    canvas.FillRect({left, 39, left + block, 49});
  }
  bar(54, FTotal, RGB(0x2C, 0xA0, 0x50));
  canvas.Brush().SetStyle(bsClear);
  canvas.TextRect({4, 70, client.Right - 4, client.Bottom}, 4, 70, FCountLine);
}

}  // namespace desk
