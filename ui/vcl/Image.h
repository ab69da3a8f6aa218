// TImage: a graphic control showing a picture at its own size, centred, stretched or scaled in
// proportion, repainting whenever the picture changes; its Canvas draws on the picture's bitmap.
#pragma once

#include <memory>

#include "platform/Exception.h"
#include "ui/drawing/Picture.h"
#include "ui/vcl/Controls.h"

namespace platform {

// An operation the object's present state does not allow.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  TPicture& Picture() { return *FPicture; }
  void SetPicture(const TPicture& picture) { FPicture->Assign(&picture); }
  // The canvas of the picture's bitmap; an empty picture first becomes a bitmap of the control's size.
  // Raises EInvalidOperation "Can only modify an image if it contains a bitmap" for other pictures.
  TCanvas& Canvas();

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);

  // Where the picture lands in the client area.
  TRect DestRect() const;

  void DefineProperties(TPropertyList& list) override;

 protected:
  void Paint() override;
  virtual void PictureChanged(TObject* sender);

 private:
  std::unique_ptr<TPicture> FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FStretch = false;
  bool FProportional = false;
  bool FTransparent = false;
  bool FDrawing = false;
};

}  // namespace platform
