// The scan-resource decoder on a file of the fuzz bytes, without a decode routine and with one whose way of
// answering (write, replace, drop or fail) the first byte picks: an unpacked file is within the size limit
// and positioned at its start, a refused one is told in LoadErrors naming the file, and nothing escapes.
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/ScanResources.h"
#include "fuzz/FuzzInput.h"
#include "platform/io/HostFiles.h"

using platform::TMemoryStream;

namespace {
constexpr int64_t kLimit = 1 << 20;

enum THookMode { hmWrite, hmReplace, hmDrop, hmFail, hmNothing, hmCount };

THookMode ModeOf(TMemoryStream& raw) {
  unsigned char first = 0;
  raw.Read(&first, 1);
  raw.Seek(0, platform::TSeekOrigin::Beginning);
  return static_cast<THookMode>(first % hmCount);
}

void Hook(TMemoryStream& raw, std::unique_ptr<TMemoryStream>& packed) {
  const std::string& bytes = raw.Bytes();
  switch (ModeOf(raw)) {
    case hmWrite:
      packed->Write(bytes.data() + (bytes.empty() ? 0 : 1), bytes.size() - (bytes.empty() ? 0 : 1));
      break;
    case hmReplace:
      packed = std::make_unique<TMemoryStream>(bytes.substr(bytes.empty() ? 0 : 1));
      break;
    case hmDrop:
      packed.reset();
      break;
    case hmFail:
      throw std::runtime_error("the routine failed");
    default:
      break;
  }
}

void Decode(const std::string& path, engine::TDecodeHook hook, bool failingHook) {
  engine::TScanResources resources("", "", hook);
  resources.SetMaxInflatedSize(kLimit);
  TMemoryStream out;
  if (resources.DecryptionFile(path, out)) {
    fuzz::Check(out.Position() == 0, "an unpacked file is not positioned at its start");
    fuzz::Check(out.Size() <= kLimit, "more than the limit was inflated");
    fuzz::Check(resources.LoadErrors().empty(), "an unpacked file with a load error");
  } else {
    fuzz::Check(resources.LoadErrors().size() == 1, "a refused file without its load error");
    fuzz::Check(out.Size() <= kLimit, "more than the limit was inflated before the refusal");
    if (!failingHook)
      fuzz::Check(resources.LoadErrors()[0].rfind(path + ": ", 0) == 0,
                  "the load error does not name the file: " + resources.LoadErrors()[0]);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = "/tmp/regsweep-fuzz-resource-" + std::to_string(::getpid()) + ".bin";
  return fuzz::FuzzInput(data, size, file, [](std::string_view bytes, const std::string& path) {
    platform::WriteHostFile(path, bytes);
    Decode(path, nullptr, false);
    const bool failing = !bytes.empty() && static_cast<unsigned char>(bytes[0]) % hmCount == hmFail;
    Decode(path, Hook, failing);
  });
}
