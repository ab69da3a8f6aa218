// TMapPanel: a disk's cluster map as a grid of square cells, each in one of eight colours, with a faded
// highlight and a hint naming the kind of cluster under the mouse.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "controls/MapPanelMoveHint.h"
#include "controls/MapPanelRectColor.h"
#include "controls/MapPanelRectList.h"
#include "platform/text/StringList.h"
#include "ui/vcl/Controls.h"
#include "ui/vcl/Timer.h"

namespace controls {

class TMapPanel : public platform::TCustomControl {
 public:
  explicit TMapPanel(platform::TComponent* owner);
  ~TMapPanel() override;

  // The client area shrunk by the 3-pixel border on both sides, in whole cells.
  int32_t GetRows() const;
  int32_t GetColumns() const;
  int32_t GetRectCount() const { return FRectList->Count(); }
  const TRectList& RectList() const { return *FRectList; }

  TColorIndex GetColorItem(int32_t index) const;
  // Stores the colour index and paints the cell at once when the index changed.
  void SetColorItem(int32_t index, TColorIndex colorIndex);
  void InitialRectList();
  void InitialColor();

  // Cells outside the given ones fade by HighFuzzy; an empty list is UnHightLight.
  void HighLight(std::span<const int32_t> indexes);
  void UnHightLight();
  const std::vector<int32_t>& HighlightIndexes() const { return FHighlightIndexes; }

  // The cell under a client point, or the cell count when there is none.
  int32_t GetRectIndex(int32_t x, int32_t y) const;
  platform::TColor GetBrushColor(TColorIndex colorIndex) const;
  // Each channel (c * (100 - p) + b * p) div 100: percent 0 is the colour, 100 the background.
  static platform::TColor GetFuzzyColor(platform::TColor color, platform::TColor background, TFuzzyPercent percent);

  void DrawBackground();
  void DrawRectList();
  void DrawRectItem(int32_t index);
  void RePaint();

  platform::TColor EdgeColor() const { return FEdgeColor; }
  void SetEdgeColor(platform::TColor value);
  int32_t RectSize() const { return FRectSize; }
  // Raises "Rect Size error：<value>" for 0 or a value larger than the width or height.
  void SetRectSize(int32_t value);
  platform::TColor LineColor() const { return FLineColor; }
  void SetLineColor(platform::TColor value);
  TRectColor& RectColor() { return *FRectColor; }
  void SetRectColor(const TRectColor& value);
  // The panel's own hint switch and legend lines (line i names colour index i); they stand in for the
  // control's single hint text.
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  const platform::TStringList& Hint() const { return FHint; }
  void SetHint(const platform::TStringList& value);
  TFuzzyPercent GeneralFuzzy() const { return FGeneralFuzzy; }
  void SetGeneralFuzzy(TFuzzyPercent value);
  TFuzzyPercent HighFuzzy() const { return FHighFuzzy; }
  void SetHighFuzzy(TFuzzyPercent value);
  platform::TNotifyEvent OnRePaint;

  // The hint window while the mouse is over the client area, and its hiding timer.
  TMoveHint* MoveHint() const { return FMoveHint; }
  platform::TTimer& HintTimer() const { return *FHintTimer; }
  platform::TPoint LastHintPos() const { return FLastHintPos; }

  // Snaps width and height to whole cells, then rebuilds the cells when their number changed.
  void SetBounds(int left, int top, int width, int height) override;
  void Loaded() override;
  void DefineProperties(platform::TPropertyList& list) override;

  void WMNCCalcSize(platform::TMessage& m) override;
  void WMNCHitTest(platform::TMessage& m) override;
  void CMMouseLeave(platform::TMessage& m) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 protected:
  void Paint() override;
  void MouseMove(platform::TShiftState shift, int x, int y) override;
  void DoRectColorChange(platform::TObject* sender);
  void DoTimerTimer(platform::TObject* sender);

 private:
  // Runs draw on the client canvas: the paint's context while painting, else a context made for it.
  template <class F>
  void WithClientCanvas(F&& draw);
  void FillCell(const TRectRecord& cell, platform::TColor color);
  void MarkHighlighted();
  void EnsureMoveHint();
  void ShowHintAt(platform::TPoint p, TColorIndex colorIndex);

  std::unique_ptr<TRectList> FRectList;
  std::vector<int32_t> FHighlightIndexes;
  // Marks of the highlighted cells, one per cell, so a repaint asks in constant time.
  std::vector<uint8_t> FHighlighted;
  // The grid the cells were last built for, which is the layout of their indexes.
  int32_t FBuiltRows = 0;
  int32_t FBuiltColumns = 0;
  int32_t FBuiltRectSize = 0;
  platform::TTimer* FHintTimer = nullptr;
  platform::TPoint FLastHintPos;
  TMoveHint* FMoveHint = nullptr;
  platform::TColor FEdgeColor = platform::clBtnShadow;
  int32_t FRectSize = 9;
  platform::TColor FLineColor = platform::clWhite;
  std::unique_ptr<TRectColor> FRectColor;
  std::vector<TColorIndex> FColorItems;
  // The panel's own hint switch and lines; they hide the control's fields of the same names.
  bool FShowHint = false;
  platform::TStringList FHint;
  TFuzzyPercent FGeneralFuzzy = 10;
  TFuzzyPercent FHighFuzzy = 60;
};

}  // namespace controls
