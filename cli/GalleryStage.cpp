// The gallery's headless stage.
#include "cli/GalleryStage.h"

#include "ui/drawing/Canvas.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/StdCtrls.h"

namespace cli {

using namespace platform;

// Runs a form off screen for pictures. The constructor resets the application and builds the form,
// callers add controls, and Show paints it and makes the input driver, so MoveTo needs Show first.
// Snapshot copies out the client area.
TGalleryStage::TGalleryStage(int width, int height, TColor color) : FWidth(width), FHeight(height) {
  Application().Reset();
  FForm = std::make_unique<TForm>(nullptr);
  FForm->SetBounds(0, 0, width, height);
  FForm->SetColor(color);
  // Off the picture: a one-pixel button below the client area.
  auto* holder = new TButton(FForm.get());
  holder->SetParent(FForm.get());
  holder->SetBounds(0, height, 1, 1);
}

TGalleryStage::~TGalleryStage() {
  // The driver was made from the form, so it goes first.
  FInput.reset();
  FForm.reset();
  Application().Reset();
}

void TGalleryStage::Show() {
  FForm->ShowForm();
  Application().ProcessMessages();
  FInput = std::make_unique<TInputDriver>(*FForm);
}

void TGalleryStage::MoveTo(int x, int y) {
  // Input points count from the surface's corner, so the client area's offset is added to the
  // caller's point.
  const TPoint o = FForm->ClientOffset();
  FInput->MoveTo(o.X + x, o.Y + y);
}

std::unique_ptr<TBitmap> TGalleryStage::Snapshot() {
  Application().ProcessMessages();
  const TPoint o = FForm->ClientOffset();
  auto out = std::make_unique<TBitmap>(FWidth, FHeight);
  out->Canvas().CopyRect(Rect(0, 0, FWidth, FHeight), FForm->Surface()->Canvas(),
                         Rect(o.X, o.Y, o.X + FWidth, o.Y + FHeight));
  return out;
}

}  // namespace cli
