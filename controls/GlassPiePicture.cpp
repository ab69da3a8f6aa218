// The glass pie chart's picture resource: registered as raw data and decoded from JPEG.
#include "controls/GlassPiePicture.h"

#include "embedded/mypie_jpeg.h"
#include "platform/resources/ResourceStream.h"
#include "platform/resources/Resources.h"
#include "ui/drawing/JpegImage.h"

namespace controls {

using namespace platform;

namespace {

void RegisterGlassPieResources() {
  static const TResourceEntry kTable[] = {{RT_RCDATA, "mypie", mypie_jpeg, mypie_jpeg_size}};
  RegisterResources(kTable);
}

}  // namespace

std::unique_ptr<TBitmap> LoadGlassPiePicture() {
  RegisterGlassPieResources();
  TResourceStream stream(HInstance, "mypie", RT_RCDATA);
  TJPEGImage jpeg;
  jpeg.LoadFromStream(stream, "resource mypie");
  auto picture = std::make_unique<TBitmap>();
  picture->Assign(&jpeg);
  return picture;
}

}  // namespace controls
