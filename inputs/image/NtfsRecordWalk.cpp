// Walking an NTFS volume's file records through libntfs-3g: the MFT's bitmap says which are in use, each base
// record's attributes (through its attribute list, when it has one) give names and run lists.
#include "inputs/image/NtfsRecordWalk.h"

#include <cstddef>
#include <cstdlib>
#include <mutex>

#include "inputs/image/NtfsLibrary.h"
#include "inputs/image/NtfsVolume.h"
#include "platform/Exception.h"

namespace platform {

namespace {

std::string Utf8(const ntfschar* name, int length) {
  if (length <= 0) return {};
  char* out = nullptr;
  if (ntfs_ucstombs(name, length, &out, 0) < 0) return {};
  std::string text(out);
  std::free(out);
  return text;
}

std::string ReadBitmap(ntfs_attr* na, const std::string& source) {
  if (!na || na->data_size < 0) throw EInputError(source, 0, "the MFT's bitmap cannot be read");
  std::string bits(static_cast<size_t>(na->data_size), '\0');
  s64 done = 0;
  while (done < na->data_size) {
    const s64 n = ntfs_attr_pread(na, done, na->data_size - done, bits.data() + done);
    if (n <= 0) throw EInputError(source, 0, "the MFT's bitmap cannot be read");
    done += n;
  }
  return bits;
}

TNtfsStream& StreamOf(TNtfsRecord& record, uint32_t type, const std::string& name) {
  for (auto& s : record.Streams)
    if (s.Type == type && s.Name == name) return s;
  record.Streams.push_back({type, name, 0, {}});
  return record.Streams.back();
}

void AddExtent(const ntfs_volume* vol, const ATTR_RECORD* a, TNtfsRecord& record) {
  const auto* name = reinterpret_cast<const ntfschar*>(reinterpret_cast<const u8*>(a) + le16_to_cpu(a->name_offset));
  TNtfsStream& stream = StreamOf(record, le32_to_cpu(a->type), Utf8(name, a->name_length));
  if (sle64_to_cpu(a->lowest_vcn) == 0) stream.Size = sle64_to_cpu(a->data_size);
  runlist_element* rl = ntfs_mapping_pairs_decompress(vol, a, nullptr);
  if (!rl) return;  // unreadable mapping pairs: the bitmap still counts those clusters as used
  for (const runlist_element* r = rl; r->length; ++r)
    if (r->lcn >= 0) stream.Runs.push_back({r->lcn, r->length});
  std::free(rl);
}

// The name by which a path is shown: a long (Win32 or POSIX) name before a short DOS one.
void TakeName(const ATTR_RECORD* a, TNtfsRecord& record, bool& longName) {
  const u32 length = le32_to_cpu(a->value_length);
  if (a->non_resident || length < sizeof(FILE_NAME_ATTR)) return;
  const auto* fn =
      reinterpret_cast<const FILE_NAME_ATTR*>(reinterpret_cast<const u8*>(a) + le16_to_cpu(a->value_offset));
  if (sizeof(FILE_NAME_ATTR) + fn->file_name_length * sizeof(ntfschar) > length) return;
  const bool isLong = fn->file_name_type != FILE_NAME_DOS;
  if (!record.Name.empty() && (longName || !isLong)) return;
  // The name follows the packed header; its address is taken from the bytes, not from the packed member.
  const auto* name =
      reinterpret_cast<const ntfschar*>(reinterpret_cast<const u8*>(fn) + offsetof(FILE_NAME_ATTR, file_name));
  record.Name = Utf8(name, fn->file_name_length);
  record.Parent = MREF_LE(fn->parent_directory);
  longName = isLong;
}

bool ReadRecord(ntfs_volume* vol, uint64_t ref, TNtfsRecord& record) {
  ntfs_inode* ni = ntfs_inode_open(vol, ref);
  if (!ni) return false;
  if (ni->mrec->base_mft_record != 0) {  // an extent of another record, walked with its base
    ntfs_inode_close(ni);
    return false;
  }
  record.Ref = ref;
  record.Folder = (ni->mrec->flags & MFT_RECORD_IS_DIRECTORY) != 0;
  ntfs_attr_search_ctx* ctx = ntfs_attr_get_search_ctx(ni, nullptr);
  bool longName = false;
  while (ctx && ntfs_attr_lookup(AT_UNUSED, nullptr, 0, CASE_SENSITIVE, 0, nullptr, 0, ctx) == 0) {
    const ATTR_RECORD* a = ctx->attr;
    if (a->type == AT_FILE_NAME) TakeName(a, record, longName);
    if (a->non_resident) AddExtent(vol, a, record);
  }
  if (ctx) ntfs_attr_put_search_ctx(ctx);
  ntfs_inode_close(ni);
  return true;
}

}  // namespace

void WalkNtfsRecords(const TNtfsVolume& volume, const std::function<void(const TNtfsRecord&)>& each) {
  ntfs_volume* vol = volume.Handle();
  std::string inUse;
  uint64_t records = 0;
  {
    std::lock_guard<std::mutex> hold(volume.Lock());
    inUse = ReadBitmap(vol->mftbmp_na, volume.Source());
    records = static_cast<uint64_t>(vol->mft_na->initialized_size >> vol->mft_record_size_bits);
  }
  records = std::min<uint64_t>(records, static_cast<uint64_t>(inUse.size()) * 8);
  for (uint64_t ref = 0; ref < records; ++ref) {
    if (!(static_cast<uint8_t>(inUse[ref / 8]) & (1u << (ref % 8)))) continue;
    TNtfsRecord record;
    bool read = false;
    {
      std::lock_guard<std::mutex> hold(volume.Lock());
      read = ReadRecord(vol, ref, record);
    }
    if (read) each(record);
  }
}

int64_t CountPieces(const std::vector<TNtfsRun>& runs) {
  int64_t pieces = 0;
  for (size_t i = 0; i < runs.size(); ++i)
    if (i == 0 || runs[i].Lcn != runs[i - 1].Lcn + runs[i - 1].Length) ++pieces;
  return pieces;
}

}  // namespace platform
