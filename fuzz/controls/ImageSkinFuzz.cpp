// The image skin file read from the fuzz bytes, then loaded into a form's image control and image button:
// a skin that does not parse, or a picture file that does not decode, may only raise an EInputError that
// names the file; no picture is ever read from outside the base folder.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controls/QORImageBtn.h"
#include "fuzz/FuzzInput.h"
#include "platform/Machine.h"
#include "platform/io/HostFiles.h"
#include "ui/vcl/Application.h"
#include "ui/vcl/Forms.h"

namespace {
namespace fs = std::filesystem;

// C:\App with an Images folder holding one good and one broken picture; a secret file beside C:\App that no
// skin may reach.
const fs::path& Root() {
  static const fs::path root = [] {
    const fs::path r = fs::temp_directory_path() / ("regsweep-skin-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(r / "App" / "Images");
    platform::WriteHostFile((r / "App" / "Images" / "broken.png").string(), "\x89PNG\r\n\x1a\nnot really");
    platform::WriteHostFile((r / "secret.png").string(), "outside the base folder");
    return r;
  }();
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  machine.Files.MountHostDirectory('C', Root().string());
  platform::WriteHostFile((Root() / "App" / "Images" / "Skin.xml").string(),
                          std::string_view(reinterpret_cast<const char*>(data), size));
  platform::Application().Reset();
  try {
    auto form = std::make_unique<platform::TForm>(nullptr);
    form->SetName("MainForm");
    auto* image = new controls::TQORImage(form.get());
    image->SetName("Logo");
    image->SetParent(form.get());
    auto* button = new controls::TQORImageBtn(form.get());
    button->SetName("ScanBtn");
    button->SetParent(form.get());
    controls::TQORImageFile skin(nullptr, "C:\\App\\Tool.exe", "Skin.xml", false);
    skin.LoadImageXML(form.get(), {controls::ctImage, controls::ctImageBtn});
  } catch (const platform::EInputError& e) {
    fuzz::Check(!e.What.empty(), "EInputError without a message");
    fuzz::Check(e.Source.find("secret") == std::string::npos, "a picture outside the base folder was read");
  }
  platform::Application().Reset();
  return 0;
}
