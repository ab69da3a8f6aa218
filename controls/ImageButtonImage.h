// TQORImage: an image control with a skin name, the file its picture comes from, relative to the skin's
// base folder.
#pragma once

#include <string>

#include "ui/vcl/Image.h"

namespace controls {

class TQORImage : public platform::TImage {
 public:
  explicit TQORImage(platform::TComponent* owner);

  const std::string& ImageName() const { return FImageName; }
  void SetImageName(const std::string& value);

  void DefineProperties(platform::TPropertyList& list) override;

 private:
  std::string FImageName;
};

}  // namespace controls
