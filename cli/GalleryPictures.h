// The gallery's pictures: each control's table of the pictures to make, each with its file name, caption,
// size and the code that renders it, and the groups they are shown in.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/drawing/Bitmap.h"

namespace cli {

struct TGalleryPicture {
  std::string File;     // in the gallery folder
  std::string Caption;  // plain text; the page escapes it
  int Width = 0, Height = 0;
  std::function<std::unique_ptr<platform::TBitmap>()> Render;
  std::string Row = {};  // the pictures of one row of a group share a heading (empty: none)
};

struct TGalleryGroup {
  std::string Id;  // the page anchor
  std::string Title;
  std::string Note;
  int Zoom = 1;  // how much larger the page shows the pictures, for the small ones
  std::vector<TGalleryPicture> Pictures;
};

// Each control's pictures (GalleryPushButtons.cpp, GallerySpeedButtons.cpp, ...).
TGalleryGroup PushButtonPictures();
TGalleryGroup SpeedButtonPictures();
TGalleryGroup ImageButtonPictures();
TGalleryGroup DiskMapPictures();
TGalleryGroup GlassPiePictures();

// Every group, in the order the page shows them.
std::vector<TGalleryGroup> GalleryGroups();

}  // namespace cli
