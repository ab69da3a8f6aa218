// A host's form with the styled push buttons, a speed button and the glass pie chart, painted off screen
// and saved as a PNG file.
//   controls [FILE]   writes the form's picture to FILE (default: form.png)
#include <regsweep/controls/GlassPie.h>
#include <regsweep/controls/QORButtons.h>
#include <regsweep/ui/drawing/Bitmap.h>
#include <regsweep/ui/drawing/Canvas.h>
#include <regsweep/ui/vcl/Application.h>
#include <regsweep/ui/vcl/Forms.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 420, kHeight = 260;

// A control of the form at client coordinates; the form owns it.
template <class T>
T* Place(platform::TForm& form, int left, int top, int width, int height) {
  auto* control = new T(&form);
  control->SetParent(&form);
  control->SetBounds(left, top, width, height);
  return control;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string file = argc > 1 ? argv[1] : "form.png";

  platform::TForm form(nullptr);
  form.SetBounds(0, 0, kWidth, kHeight);
  form.SetColor(platform::clBtnFace);

  // The standard kinds bring their caption and glyph; the style decides the look.
  auto* ok = Place<controls::TQORButton>(form, 16, 16, 110, 28);
  ok->SetKind(controls::bkOK);
  auto* cancel = Place<controls::TQORButton>(form, 16, 56, 110, 28);
  cancel->SetKind(controls::bkCancel);
  cancel->QOROptions().SetStyle(controls::hlsFlat);
  auto* scan = Place<controls::TQORButton>(form, 16, 96, 110, 28);
  scan->SetCaption("Scan");
  scan->QOROptions().SetStyle(controls::hlsUltraFlat);
  scan->QOROptions().SetButtonColor(platform::RGB(0x6C, 0x9C, 0xD0));
  scan->QOROptions().SetGradient(true);
  auto* open = Place<controls::TQORSpeedButton>(form, 16, 136, 110, 28);
  open->SetCaption("Open");
  open->SetFlat(true);  // a flat speed button shows its frame only under the mouse

  // A disk's use in four slices; what is left of the disc is free space.
  auto* pie = Place<controls::TGlassPie>(form, 150, 16, 250, 225);
  pie->SetColor(platform::clBtnFace);
  const struct {
    double Percent;
    platform::TColor Color;
  } kSlices[] = {{35, 0x2020E0}, {20, 0x20B020}, {15, 0xC05000}, {10, 0xA000A0}};
  for (const auto& slice : kSlices) {
    controls::TFanShapedItem* item = pie->FanShaped().Add();
    item->SetPercent(slice.Percent);
    item->SetColor(slice.Color);
  }

  // Shown and painted by the headless display; the picture is the form's client area.
  form.ShowForm();
  platform::Application().ProcessMessages();
  const platform::TPoint origin = form.ClientOffset();
  platform::TBitmap picture(kWidth, kHeight);
  picture.Canvas().CopyRect(platform::Rect(0, 0, kWidth, kHeight), form.Surface()->Canvas(),
                            platform::Rect(origin.X, origin.Y, origin.X + kWidth, origin.Y + kHeight));
  picture.SaveToFile(file);
  std::printf("wrote %s (%d x %d)\n", file.c_str(), kWidth, kHeight);
  return 0;
}
