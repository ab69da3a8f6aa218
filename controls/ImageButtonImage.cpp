// The skinnable image control.
#include "controls/ImageButtonImage.h"

#include "ui/vcl/Streaming.h"

namespace controls {

TQORImage::TQORImage(platform::TComponent* owner) : platform::TImage(owner) {}

void TQORImage::SetImageName(const std::string& value) {
  if (value != FImageName) FImageName = value;
}

void TQORImage::DefineProperties(platform::TPropertyList& list) {
  TImage::DefineProperties(list);
  // No default of its own: only an empty name, like every empty text, is left out.
  list.AddString(
      "ImageName", [this] { return FImageName; }, [this](const std::string& v) { SetImageName(v); }, std::string());
}

}  // namespace controls
