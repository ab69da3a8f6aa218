// Rendering the gallery's pictures and writing them with their page.
#include "cli/GalleryCommand.h"

#include <ostream>
#include <system_error>

#include "cli/GalleryPage.h"
#include "cli/GalleryPictures.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "ui/drawing/PngCodec.h"

namespace cli {

TExitStatus RunGallery(const std::string& directory, std::ostream& out, std::ostream& err) {
  try {
    platform::MakeHostDirectory(directory);
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  const std::vector<TGalleryGroup> groups = GalleryGroups();
  size_t count = 0;
  try {
    for (const TGalleryGroup& g : groups)
      for (const TGalleryPicture& p : g.Pictures) {
        const auto picture = p.Render();
        // The page gives every picture its size; a render that disagrees is a fault of this program.
        if (picture->Width() != p.Width || picture->Height() != p.Height)
          throw platform::Exception(p.File + ": rendered " + std::to_string(picture->Width()) + " x " +
                                    std::to_string(picture->Height()) + ", expected " + std::to_string(p.Width) +
                                    " x " + std::to_string(p.Height));
        platform::WriteHostFile(directory + "/" + p.File,
                                platform::EncodePng(p.Width, p.Height, picture->Bits(), false));
        ++count;
      }
    // The page last, so that it never names a picture that was not written.
    platform::WriteHostFile(directory + "/index.html", GalleryPage(groups));
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  out << "wrote " << count << " pictures and " << directory << "/index.html (open it in a browser)\n";
  return TExitStatus::Success;
}

}  // namespace cli
