// TGraphic: what every picture (bitmap, PNG, JPEG) offers a canvas and a picture holder.
#pragma once

#include <functional>
#include <string>

#include "ui/base/Persistent.h"
#include "ui/drawing/Geometry.h"

namespace platform {

class TCanvas;

class TGraphic : public TPersistent {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  // Draws the picture into rect of the canvas (how it fills the rectangle is the picture's rule).
  virtual void Draw(TCanvas& canvas, const TRect& rect) const = 0;
  // Raise EInputError naming the file when it cannot be read or decoded, or written.
  virtual void LoadFromFile(const std::string& path) = 0;
  virtual void SaveToFile(const std::string& path) const = 0;

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);

  // Raised after every change of the picture's content or size.
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
  bool FTransparent = false;
};

}  // namespace platform
