// The image control: placement of the picture, repaint on change, the bitmap canvas.
#include "ui/vcl/Image.h"

#include "ui/drawing/Bitmap.h"
#include "ui/vcl/Streaming.h"

namespace platform {

TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>()) {
  ControlStyle |= csReplicatable;
  FPicture->OnChange = [this](TObject* sender) { PictureChanged(sender); };
  SetBounds(FLeft, FTop, 105, 105);
}

// Unhooked first, so the picture's own destruction cannot call back into a control that is already
// being torn down.
TImage::~TImage() { FPicture->OnChange = nullptr; }

// Hides the base class's Canvas: drawing here changes the picture itself, while Paint uses the
// inherited canvas to reach the window.
TCanvas& TImage::Canvas() {
  if (!FPicture->Graphic()) {
    TBitmap blank(Width(), Height());
    FPicture->SetGraphic(&blank);
  }
  if (auto* b = dynamic_cast<TBitmap*>(FPicture->Graphic())) return b->Canvas();
  throw EInvalidOperation("Can only modify an image if it contains a bitmap");
}

void TImage::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  // Switching AutoSize off needs no update, as the control simply keeps its present size.
  if (FAutoSize) PictureChanged(this);
}

void TImage::SetCenter(bool value) {
  if (value == FCenter) return;
  FCenter = value;
  PictureChanged(this);
}

void TImage::SetStretch(bool value) {
  if (value == FStretch) return;
  FStretch = value;
  PictureChanged(this);
}

void TImage::SetProportional(bool value) {
  if (value == FProportional) return;
  FProportional = value;
  PictureChanged(this);
}

void TImage::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  PictureChanged(this);
}

TRect TImage::DestRect() const {
  int w = FPicture->Width(), h = FPicture->Height();
  const TRect client = ClientRect();
  const int cw = client.Width(), ch = client.Height();
  // Proportional alone only shrinks a picture that is too large; together with Stretch it also
  // enlarges a small one.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      // Fits the longer side first, then falls back to the other if that overflows. A 200 x 100
      // picture in a 105 x 105 client becomes 105 x 52 (52.5 truncated); in a 100 x 20 client the
      // height 50 is too much, so it becomes 40 x 20.
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / aspect);
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r{0, 0, w, h};
  // The offset is negative for a picture larger than the client, which cuts both sides evenly:
  // width 205 in 105 starts at -50.
  if (FCenter) OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::PictureChanged(TObject*) {
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
  TGraphic* g = FPicture->Graphic();
  bool opaque = false;
  if (g) {
    // The graphic reports a change of its own transparency; keep that from looping back here.
    const bool drawing = FDrawing;
    FDrawing = true;
    g->SetTransparent(FTransparent);
    FDrawing = drawing;
    const TRect d = DestRect();
    // Opaque only when a non-transparent graphic covers the whole control; otherwise what lies
    // behind must still be painted. Resizing and the new transparency come first because both
    // affect this test.
    opaque = !g->Transparent() && d.Left <= 0 && d.Top <= 0 && d.Right >= Width() && d.Bottom >= Height();
  }
  if (opaque)
    ControlStyle |= csOpaque;
  else
    ControlStyle &= ~static_cast<TControlStyle>(csOpaque);
  // A change reported while Paint is drawing must not mark the control for painting again.
  if (!FDrawing) Invalidate();
}

void TImage::Paint() {
  TCanvas& canvas = TGraphicControl::Canvas();
  if (InState(csDesigning)) {
    canvas.Pen().SetStyle(psDash);
    canvas.Brush().SetStyle(bsClear);
    canvas.Rectangle(0, 0, Width(), Height());
  }
  const TGraphic* g = FPicture->Graphic();
  if (!g) return;
  const bool drawing = FDrawing;
  FDrawing = true;
  try {
    canvas.StretchDraw(DestRect(), *g);
  } catch (...) {
    // Restored on failure too; a flag left true would suppress every later Invalidate from
    // PictureChanged.
    FDrawing = drawing;
    throw;
  }
  FDrawing = drawing;
}

void TImage::DefineProperties(TPropertyList& list) {
  TGraphicControl::DefineProperties(list);
  // Values written through the list go through the setters, so each real change also updates
  // placement, opacity and the display.
  list.AddBool(
      "AutoSize", [this] { return FAutoSize; }, [this](bool v) { SetAutoSize(v); }, false);
  list.AddBool(
      "Center", [this] { return FCenter; }, [this](bool v) { SetCenter(v); }, false);
  list.AddBool(
      "Proportional", [this] { return FProportional; }, [this](bool v) { SetProportional(v); }, false);
  list.AddBool(
      "Stretch", [this] { return FStretch; }, [this](bool v) { SetStretch(v); }, false);
  list.AddBool(
      "Transparent", [this] { return FTransparent; }, [this](bool v) { SetTransparent(v); }, false);
}

}  // namespace platform
