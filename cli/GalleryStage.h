// A headless stage for the gallery: a shown form of a given size and colour, with a plain button first in
// tab order that holds the focus (so the controls shown start idle), the input driver, and a snapshot.
#pragma once

#include <memory>

#include "ui/base/Colors.h"
#include "ui/drawing/Bitmap.h"
#include "ui/vcl/Forms.h"
#include "ui/vcl/InputDriver.h"

namespace cli {

class TGalleryStage {
 public:
  // Starts from a fresh application, so that no state of an earlier picture shows.
  TGalleryStage(int width, int height, platform::TColor color = platform::clBtnFace);
  ~TGalleryStage();
  TGalleryStage(const TGalleryStage&) = delete;
  TGalleryStage& operator=(const TGalleryStage&) = delete;

  // A control of the form at client coordinates.
  template <class T>
  T* Add(int left, int top, int width, int height) {
    auto* control = new T(FForm.get());
    control->SetParent(FForm.get());
    control->SetBounds(left, top, width, height);
    return control;
  }
  platform::TForm& Form() { return *FForm; }
  // Shows the form, paints it, and makes the input driver.
  void Show();
  // Valid after Show; points are form client coordinates.
  platform::TInputDriver& Input() { return *FInput; }
  void MoveTo(int x, int y);
  // The form's client area as it is now, after the pending paints.
  std::unique_ptr<platform::TBitmap> Snapshot();

 private:
  int FWidth, FHeight;
  std::unique_ptr<platform::TForm> FForm;
  std::unique_ptr<platform::TInputDriver> FInput;
};

}  // namespace cli
