// The gallery's groups, in page order.
#include "cli/GalleryPictures.h"

namespace cli {

std::vector<TGalleryGroup> GalleryGroups() {
  static TGalleryGroup (*const kGroups[])() = {PushButtonPictures, SpeedButtonPictures, ImageButtonPictures,
                                               DiskMapPictures, GlassPiePictures};
  std::vector<TGalleryGroup> out;
  for (auto group : kGroups) out.push_back(group());
  return out;
}

}  // namespace cli
