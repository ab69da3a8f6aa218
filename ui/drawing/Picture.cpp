// The picture holder: kinds by file extension, copies on assignment, change forwarding.
#include "ui/drawing/Picture.h"

#include <functional>
#include <utility>

#include "platform/text/Text.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/JpegImage.h"
#include "ui/drawing/PngImage.h"

namespace platform {

namespace {

// A picture holder owns one graphic and swaps it only through Take, which unhooks the old graphic,
// hooks the new one's OnChange to the holder and reports the change. Loading picks a factory from
// this table by lower-case extension, while copying picks the class by the source's dynamic type.
// New graphics are filled completely before Take sees them, so an exception on the way leaves the
// held picture and its observers untouched.
struct TFileFormat {
  const char* Extension;  // lower case, without the dot
  std::function<std::unique_ptr<TGraphic>()> Make;
};

const TFileFormat kFormats[] = {
    {"png", [] { return std::make_unique<TPngImage>(); }},   {"jpg", [] { return std::make_unique<TJPEGImage>(); }},
    {"jpeg", [] { return std::make_unique<TJPEGImage>(); }}, {"jpe", [] { return std::make_unique<TJPEGImage>(); }},
    {"bmp", [] { return std::make_unique<TBitmap>(); }},
};

// The text after the last dot of the file name part (folders may be separated either way).
std::string FileExtension(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "pics.old/photo" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

}  // namespace

std::unique_ptr<TGraphic> NewGraphicLike(const TGraphic& graphic) {
  if (dynamic_cast<const TPngImage*>(&graphic)) return std::make_unique<TPngImage>();
  if (dynamic_cast<const TJPEGImage*>(&graphic)) return std::make_unique<TJPEGImage>();
  return std::make_unique<TBitmap>();
}

TPicture::TPicture() = default;
TPicture::~TPicture() {
  // The handler captures this, so it is removed before the members are destroyed and the graphic
  // cannot call back into a dying picture.
  if (FGraphic) FGraphic->OnChange = nullptr;
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
  if (FGraphic) FGraphic->OnChange = nullptr;
  FGraphic = std::move(graphic);
  if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  // The held graphic is not copied onto itself; nullptr goes on to the branch that empties the
  // picture.
  if (graphic == FGraphic.get() && graphic) return;
  if (!graphic) {
    Take(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> copy = NewGraphicLike(*graphic);
  copy->Assign(graphic);
  // The copy has no handler yet, so these steps reach no observer of this picture; Take then
  // reports once.
  copy->SetTransparent(graphic->Transparent());
  Take(std::move(copy));
}

TBitmap& TPicture::Bitmap() {
  if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return *b;
  // This discards a graphic of another kind and raises Changed, even though the caller only asked
  // for access. The returned reference lasts until the next Take.
  Take(std::make_unique<TBitmap>());
  return static_cast<TBitmap&>(*FGraphic);
}

void TPicture::LoadFromFile(const std::string& path) {
  const std::string ext = FileExtension(path);
  const std::string lower = LowerCase(ext);
  for (const TFileFormat& format : kFormats) {
    if (lower != format.Extension) continue;
    std::unique_ptr<TGraphic> graphic = format.Make();
    graphic->LoadFromFile(path);  // a failure leaves the held picture alone
    Take(std::move(graphic));
    return;
  }
  // The message keeps the extension's original case; a path without one ends in "(.)".
  throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
}

void TPicture::SaveToFile(const std::string& path) const {
  if (FGraphic) FGraphic->SaveToFile(path);
}

void TPicture::Assign(const TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
    return;
  }
  if (auto* p = dynamic_cast<const TPicture*>(source)) {
    // An empty source picture passes nullptr on and so empties this one.
    if (p != this) SetGraphic(p->Graphic());
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(source)) {
    SetGraphic(g);
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::AssignTo(TPersistent* dest) const {
  // A picture holding a graphic copies into a graphic of any kind that takes that graphic.
  if (FGraphic && dynamic_cast<TGraphic*>(dest)) {
    dest->Assign(FGraphic.get());
    return;
  }
  TPersistent::AssignTo(dest);
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace platform
