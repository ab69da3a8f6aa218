// TPen and TBrush: the drawing tools of a canvas. Setters raise OnChange only when the value changes;
// setting a brush colour makes a clear brush solid again, as the platform canvas does.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/base/Colors.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/Graphic.h"

namespace platform {

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor, pmNotXor };
// Hatched styles are drawn solid in the brush colour.
enum TBrushStyle : uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};

class TPen : public TPersistent {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  int Width() const { return FWidth; }
  void SetWidth(int value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode value);
  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  int FWidth = 1;
  TPenMode FMode = pmCopy;
};

class TBrush : public TPersistent {
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);
  // An 8x8 pattern (the top-left 8x8 pixels of the bitmap are copied); nullptr removes it.
  void SetBitmap(const TBitmap* pattern);
  bool HasBitmap() const { return !FPattern.empty(); }
  const std::vector<uint32_t>& Pattern() const { return FPattern; }
  void Assign(const TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  void Changed();
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  std::vector<uint32_t> FPattern;
};

// The two-colour checker used for pressed-and-latched faces: pixels with an even x + y take fg, the others
// bk. Give it to a brush with SetBitmap.
std::unique_ptr<TBitmap> AllocPatternBitmap(TColor bk, TColor fg);

}  // namespace platform
