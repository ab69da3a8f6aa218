// Writing a window's picture.
#include "desk/Screenshot.h"

#include "platform/io/FileReplace.h"
#include "ui/drawing/Bitmap.h"
#include "ui/drawing/PngCodec.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Controls.h"

namespace desk {

using namespace platform;

// Handles waiting messages first so that pending painting reaches the window's surface, then
// copies the client area into a bitmap and writes it as a PNG.
void SaveWindowPicture(TWinControl& window, const std::string& file) {
  Application().ProcessMessages();
  const TPoint o = window.ClientOffset();
  const int w = window.ClientWidth(), h = window.ClientHeight();
  TBitmap picture(w, h);
  // The source is shifted by the client offset, so the picture starts at the client area's corner.
  picture.Canvas().CopyRect(Rect(0, 0, w, h), window.Surface()->Canvas(), Rect(o.X, o.Y, o.X + w, o.Y + h));
  ReplaceOrCreateFile(file, EncodePng(w, h, picture.Bits(), false));
}

}  // namespace desk
