// Choosing the partition of a disk image that holds Windows.
#include "inputs/image/WindowsVolume.h"

#include "inputs/image/NtfsFileSource.h"
#include "inputs/image/NtfsVolume.h"
#include "inputs/image/PartitionTable.h"
#include "inputs/image/VolumeShutdown.h"
#include "platform/Exception.h"

namespace platform {

// Turns an image selector into one open NTFS volume. OpenWindowsVolume reads the partition table,
// then takes one of three paths: a byte offset, a partition number, or a search through the
// partitions for the marker file. The first two trust the user's choice and do not look for
// Windows on the volume. The search opens its candidates read-only and opens the chosen one again
// only for writing. A writable volume is made in one place, ReopenWindowsVolume, after a read-only
// look at how Windows left it.
const char* const kWindowsMarker = "Windows\\System32\\config\\SYSTEM";

namespace {

// The components spell kWindowsMarker in the upper case Find takes, so the two must be changed
// together. A folder of that name does not count.
bool HoldsWindows(const std::shared_ptr<TNtfsVolume>& volume) {
  const TNtfsFileSource files(volume);
  const auto found = files.Find({"WINDOWS", "SYSTEM32", "CONFIG", "SYSTEM"});
  return found && !found->Folder;
}

// An empty Kind means the image has no partition table, so its file name alone is enough.
// Otherwise partition 2 of disk.img becomes "disk.img@2", a form the user can pass back to
// --image.
std::string PartitionName(const TImageSelector& image, const TPartitionTable& table, const TPartition& p) {
  return table.Kind.empty() ? image.File : image.File + "@" + std::to_string(p.Number);
}

// A partition may end exactly at the image's last byte: offset 1048576 and size 1048576 fit an
// image of 2097152 bytes, but not one a byte shorter.
void CheckInside(const TImageSelector& image, const TPartitionTable& table, const TPartition& p) {
  if (p.Offset + p.Size <= table.ImageSize) return;
  throw EInputError(image.Text, 0,
                    "partition " + std::to_string(p.Number) + " runs past the end of the image (it ends at byte " +
                        std::to_string(p.Offset + p.Size) + ", the image has " + std::to_string(table.ImageSize) +
                        "): the image is cut short or its partition table is damaged");
}

}  // namespace

std::shared_ptr<TNtfsVolume> ReopenWindowsVolume(const std::string& source, const std::string& file, int64_t offset,
                                                 int64_t size, bool writable) {
  auto volume = std::make_shared<TNtfsVolume>(source, file, offset, size, false);
  if (!writable) return volume;
  // Looked at read-only first: the library would refuse a hibernated volume too, but without saying how to
  // recover, and a dirty one it would open.
  const std::string reason = VolumeInUseReason(*volume);
  if (!reason.empty()) throw EInputError(source, 0, "refused for writing: " + reason);
  // The read-only volume is let go before the writable one is made, so this function never holds
  // the same volume open twice.
  volume.reset();
  return std::make_shared<TNtfsVolume>(source, file, offset, size, true);
}

TWindowsVolume OpenWindowsVolume(const TImageSelector& image, bool writable) {
  const TPartitionTable table = ReadPartitionTable(image.Text, image.File);
  if (image.Offset) {
    // An offset equal to the image size is refused too, so at least one byte is left: in an image
    // of 1000 bytes, offset 999 gives size 1.
    if (*image.Offset >= table.ImageSize)
      throw EInputError(image.Text, 0,
                        "the offset lies past the end of the image (" + std::to_string(table.ImageSize) + " bytes)");
    const int64_t size = table.ImageSize - *image.Offset;
    auto volume = ReopenWindowsVolume(image.Text, image.File, *image.Offset, size, writable);
    return {std::move(volume), image.Text, *image.Offset, size};
  }
  std::vector<TPartition> parts = table.Partitions;
  if (table.Kind.empty()) parts.push_back({0, 0, table.ImageSize});  // a volume image, or a disk without a table
  if (image.Partition) {
    for (const auto& p : parts)
      if (p.Number == *image.Partition && !table.Kind.empty()) {
        // Just the partition asked for is checked here, so another one that runs past the end does
        // not stand in the way. The search below checks them all before it opens the first.
        CheckInside(image, table, p);
        auto volume = ReopenWindowsVolume(image.Text, image.File, p.Offset, p.Size, writable);
        return {std::move(volume), image.Text, p.Offset, p.Size};
      }
    std::string numbers;
    for (const auto& p : table.Partitions) numbers += (numbers.empty() ? "" : ", ") + std::to_string(p.Number);
    throw EInputError(image.Text, 0,
                      "no partition " + std::to_string(*image.Partition) + " in the image (" +
                          (table.Kind.empty() ? "it has no partition table" : "partitions: " + numbers) + ")");
  }
  for (const auto& p : parts) CheckInside(image, table, p);
  std::vector<TWindowsVolume> found;
  std::string seen;  // what each partition held, for the message when none holds Windows
  for (const auto& p : parts) {
    const std::string name = PartitionName(image, table, p);
    std::shared_ptr<TNtfsVolume> volume;
    // An EInputError while opening is taken as "not NTFS" and the search goes on; other exceptions
    // leave the function.
    try {
      volume = std::make_shared<TNtfsVolume>(name, image.File, p.Offset, p.Size, false);
    } catch (const EInputError&) {
      if (!table.Kind.empty()) seen += (seen.empty() ? "" : ", ") + std::to_string(p.Number) + " is not NTFS";
      continue;
    }
    if (!HoldsWindows(volume)) {
      seen += (seen.empty() ? "" : ", ") +
              (table.Kind.empty() ? std::string("an NTFS volume") : std::to_string(p.Number) + " is NTFS") +
              " without " + kWindowsMarker;
      continue;
    }
    found.push_back({std::move(volume), name, p.Offset, p.Size});
  }
  if (found.empty())
    throw EInputError(image.Text, 0,
                      std::string("no NTFS volume holding ") + kWindowsMarker +
                          (seen.empty() ? "" : " (" + (table.Kind.empty() ? seen : "partitions: " + seen) + ")"));
  if (found.size() > 1) {
    std::string names;
    for (const auto& f : found) names += (names.empty() ? "" : " or ") + f.Name;
    throw EInputError(image.Text, 0, "several partitions hold Windows; choose one: --image " + names);
  }
  TWindowsVolume chosen = std::move(found.front());
  if (writable) {
    chosen.Volume.reset();  // closed before the same volume is opened again for writing
    chosen.Volume = ReopenWindowsVolume(chosen.Name, image.File, chosen.Offset, chosen.Size, true);
  }
  return chosen;
}

}  // namespace platform
