// TMapPanel drawing: the frame, the grid, the cells and the colour blend that fades them.
#include <algorithm>
#include <array>

#include "controls/MapPanelControl.h"
#include "ui/drawing/Gdi.h"

namespace controls {

using namespace platform;

namespace {

// A solid brush of the window system, deleted however the drawing ends.
struct TSolidBrush {
  // ColorToRGB turns system colours such as clBtnShadow into the plain RGB value that
  // CreateSolidBrush takes.
  explicit TSolidBrush(TColor color) : Handle(CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)))) {}
  ~TSolidBrush() { DeleteObject(Handle); }
  // A copy would delete the same brush handle twice.
  TSolidBrush(const TSolidBrush&) = delete;
  TSolidBrush& operator=(const TSolidBrush&) = delete;
  HBRUSH Handle;
};

}  // namespace

template <class F>
void TMapPanel::WithClientCanvas(F&& draw) {
  // A canvas that already has a handle is used as it is and left bound, so nested calls share one
  // context.
  if (Canvas().HandleAllocated()) {
    draw(Canvas());
    return;
  }
  std::unique_ptr<TDeviceContext> dc = MakeDC(false);
  // With no context to draw on, the drawing is skipped without an error.
  if (!dc) return;
  // Declared after dc and so destroyed before it: the canvas lets go of the context while it still
  // exists, even when draw throws.
  struct TUnbind {
    TCanvas& C;
    ~TUnbind() { C.SetHandle(nullptr); }
  } unbind{Canvas()};
  Canvas().SetHandle(dc.get());
  draw(Canvas());
}

TColor TMapPanel::GetFuzzyColor(TColor color, TColor background, TFuzzyPercent percent) {
  const auto c = static_cast<uint32_t>(ColorToRGB(color)), b = static_cast<uint32_t>(ColorToRGB(background));
  const int p = percent;
  // A channel of 0 over a background of 192 gives 19 at 10 percent and 115 at 60. The clamp
  // matters only for a percentage above 100, where the colour's weight turns negative.
  auto mix = [p](int cc, int bb) { return static_cast<uint8_t>(std::clamp((cc * (100 - p) + bb * p) / 100, 0, 255)); };
  return RGB(mix(GetRValue(c), GetRValue(b)), mix(GetGValue(c), GetGValue(b)), mix(GetBValue(c), GetBValue(b)));
}

void TMapPanel::Paint() {
  TCustomControl::Paint();
  // The background goes first, because the cells are filled over it.
  DrawBackground();
  DrawRectList();
}

void TMapPanel::DrawBackground() {
  // This context covers the whole window, border included. Three frames, each one pixel wide, fill
  // the 3-pixel border: the edge colour outside, then two white ones.
  if (std::unique_ptr<TDeviceContext> window = MakeDC(true)) {
    TRect r{0, 0, Width(), Height()};
    TSolidBrush edge(FEdgeColor), white(clWhite);
    platform::FrameRect(window.get(), r, edge.Handle);
    InflateRect(r, -1, -1);
    platform::FrameRect(window.get(), r, white.Handle);
    InflateRect(r, -1, -1);
    platform::FrameRect(window.get(), r, white.Handle);
  }
  // Cells not marked as changed are never filled, so the panel's own colour has to be that of
  // empty space.
  SetColor(FRectColor->EmptyDiskSpace());
  const int32_t rows = GetRows(), columns = GetColumns(), s = FRectSize;
  WithClientCanvas([&](TCanvas& canvas) {
    canvas.Pen().SetColor(FLineColor);
    // Starting at 1 and stopping before the count draws lines between cells only. At 9 pixels they
    // lie at 8, 17 and so on, the pixels InitialRectList leaves free.
    for (int32_t k = 1; k < rows; ++k) {
      canvas.MoveTo(0, k * s - 1);
      canvas.LineTo(columns * s, k * s - 1);
    }
    for (int32_t k = 1; k < columns; ++k) {
      canvas.MoveTo(k * s - 1, 0);
      canvas.LineTo(k * s - 1, rows * s);
    }
  });
}

void TMapPanel::FillCell(const TRectRecord& cell, TColor color) {
  WithClientCanvas([&](TCanvas& canvas) {
    canvas.Brush().SetColor(color);
    canvas.FillRect({cell.Left, cell.Top, cell.Right, cell.Bottom});
  });
}

void TMapPanel::DrawRectList() {
  // The eight colours at both fades, worked out once for the whole list.
  std::array<TColor, TRectColor::kColorCount> general{}, high{};
  const TColor empty = FRectColor->EmptyDiskSpace();
  for (TColorIndex i = 0; i < TRectColor::kColorCount; ++i) {
    // Colour 0 is blended with itself and comes out unchanged at either fade.
    general[i] = GetFuzzyColor(GetBrushColor(i), empty, FGeneralFuzzy);
    high[i] = GetFuzzyColor(GetBrushColor(i), empty, FHighFuzzy);
  }
  // With no highlight set, all cells count as lit and take the general fade.
  const bool all = FHighlightIndexes.empty();
  WithClientCanvas([&](TCanvas& canvas) {
    for (int32_t i = 0; i < GetRectCount(); ++i) {
      const TRectRecord cell = FRectList->GetItems(i);
      if (!cell.Changed) continue;
      const bool lit = all || FHighlighted[static_cast<size_t>(i)];
      canvas.Brush().SetColor((lit ? general : high)[cell.ColorIndex]);
      canvas.FillRect({cell.Left, cell.Top, cell.Right, cell.Bottom});
    }
  });
}

void TMapPanel::DrawRectItem(int32_t index) {
  const TRectRecord cell = FRectList->GetItems(index);
  if (!cell.Changed) return;
  const TColor brush = GetBrushColor(cell.ColorIndex);
  // Colour 0 is the background of the blend, so it can skip the blending and still match
  // DrawRectList.
  FillCell(cell, cell.ColorIndex == 0 ? brush : GetFuzzyColor(brush, FRectColor->EmptyDiskSpace(), FGeneralFuzzy));
}

}  // namespace controls
