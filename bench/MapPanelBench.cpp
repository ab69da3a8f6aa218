// Speed of the disk map as a live view: a 2,000 x 1,500 panel with 3-pixel cells (about 331,000 cells) on a
// shown form, one SetColorItem per cell as an analysis reports them, a full repaint, and point lookups.
#include <benchmark/benchmark.h>

#include <memory>

#include "controls/MapPanel.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace {

using controls::TMapPanel;

// A form with the panel already shown, built anew for each benchmark function. The panel gets the
// form as its owner and is not deleted here, so its pointer is good only while the form lives.
struct TShownPanel {
  TShownPanel() {
    platform::Application().Reset();
    form = std::make_unique<platform::TForm>(nullptr);
    form->SetBounds(0, 0, 2020, 1520);
    panel = new TMapPanel(form.get());
    panel->SetParent(form.get());
    panel->SetRectSize(3);
    panel->SetBounds(0, 0, 2000, 1500);
    form->ShowForm();
    // Handles what showing the form has queued, so that it does not fall into the first timed
    // round.
    platform::Application().ProcessMessages();
  }
  ~TShownPanel() {
    form.reset();
    platform::Application().Reset();
  }
  std::unique_ptr<platform::TForm> form;
  TMapPanel* panel = nullptr;
};

void BM_SetColorItemEveryCell(benchmark::State& state) {
  TShownPanel shown;
  const int32_t count = shown.panel->GetRectCount();
  uint8_t round = 0;
  for (auto _ : state) {
    // Shifts every colour by one: cell 5 gets 6, then 7, then 0. Each call therefore changes its
    // cell, even when round wraps, since 256 is a multiple of 8.
    ++round;
    for (int32_t i = 0; i < count; ++i) shown.panel->SetColorItem(i, static_cast<uint8_t>((i + round) % 8));
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["cells"] = count;
}
BENCHMARK(BM_SetColorItemEveryCell)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  TShownPanel shown;
  const int32_t count = shown.panel->GetRectCount();
  for (int32_t i = 0; i < count; ++i) shown.panel->SetColorItem(i, static_cast<uint8_t>(1 + i % 7));
  for (auto _ : state) {
    // Invalidate only asks for the repaint; the message loop carries it out, so both belong to the
    // round.
    shown.panel->Invalidate();
    platform::Application().ProcessMessages();
  }
  state.counters["cells"] = count;
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_GetRectIndex(benchmark::State& state) {
  TShownPanel shown;
  int32_t x = 1, y = 1, sum = 0;
  for (auto _ : state) {
    sum += shown.panel->GetRectIndex(x, y);
    // Keeps x within 7 to 1996 and y within 5 to 1494, inside the panel.
    x = x % 1990 + 7;
    y = y % 1490 + 5;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetRectIndex);

}  // namespace

BENCHMARK_MAIN();
