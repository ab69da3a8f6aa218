// Building a volume's cluster map: the allocation bitmap says what is in use, the records say by whom.
#include "inputs/image/VolumeMap.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "inputs/image/NtfsLibrary.h"
#include "inputs/image/NtfsVolume.h"
#include "platform/Exception.h"

namespace platform {

namespace {

// Records below this are the volume's own (0 to 15 named, 16 to 23 kept for the MFT's extents), but for the root.
constexpr uint64_t kFirstUserRecord = 24;
// Deeper than any real path; stops a loop of parents in a damaged volume.
constexpr int kMaxDepth = 1024;

// The caller holds the volume's lock. One bit stands for one cluster, rounded up to whole bytes
// (10 clusters need 2), and an attribute longer than that is read only so far.
std::vector<uint8_t> ReadAllocationBitmap(ntfs_volume* vol, const std::string& source) {
  ntfs_attr* na = vol->lcnbmp_na;
  const s64 need = (vol->nr_clusters + 7) / 8;
  if (!na || na->data_size < need) throw EInputError(source, 0, "the allocation bitmap ($Bitmap) cannot be read");
  std::vector<uint8_t> bits(static_cast<size_t>(need));
  s64 done = 0;
  while (done < need) {
    const s64 n = ntfs_attr_pread(na, done, need - done, bits.data() + done);
    // A read may return fewer bytes than asked, hence the loop; a zero result must throw as well,
    // or the loop would never end.
    if (n <= 0) throw EInputError(source, 0, "the allocation bitmap ($Bitmap) cannot be read");
    done += n;
  }
  return bits;
}

struct TNames {
  std::unordered_map<uint64_t, std::pair<uint64_t, std::string>> ByRef;  // parent and name

  // Climbs from the record to the root, then joins the names in reverse. A parent without a name
  // ends the climb, so the path then starts at the highest folder known; the root itself gives
  // "\".
  std::string Path(uint64_t ref) const {
    std::vector<const std::string*> parts;
    for (int depth = 0; ref != TNtfsVolume::kRootRef && depth < kMaxDepth; ++depth) {
      const auto it = ByRef.find(ref);
      if (it == ByRef.end()) break;
      parts.push_back(&it->second.second);
      ref = it->second.first;
    }
    std::string path;
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) path += "\\" + **p;
    return path.empty() ? "\\" : path;
  }
  // True only for a record strictly below the folder: the comparison comes after the step to the
  // parent, so the folder is not below itself.
  bool Below(uint64_t ref, uint64_t folder) const {
    for (int depth = 0; ref != TNtfsVolume::kRootRef && depth < kMaxDepth; ++depth) {
      const auto it = ByRef.find(ref);
      if (it == ByRef.end()) return false;
      ref = it->second.first;
      if (ref == folder) return true;
    }
    return false;
  }
};

// What a defragmenter shows first: the kinds that matter most win a cluster claimed twice.
int Rank(TClusterKind kind) {
  // Indexed by the kind's numeric value, so the entries must stay in the order of the enumeration;
  // the higher number wins.
  static constexpr int kRank[kClusterKinds] = {0, 1, 2, 4, 5, 3, 0};
  return kRank[kind];
}

void AddExtents(std::vector<TMapExtent>& out, const std::vector<TNtfsRun>& runs, TClusterKind kind) {
  for (const auto& r : runs) out.push_back({r.Lcn, r.Length, kind});
}

// Sorted by cluster, overlaps cut from the later claimant, runs past the volume's end cut off.
void Normalize(std::vector<TMapExtent>& extents, int64_t clusters) {
  // Rank decides only between extents that start at the same cluster; otherwise the one that
  // starts first keeps the overlap.
  std::stable_sort(extents.begin(), extents.end(), [](const TMapExtent& a, const TMapExtent& b) {
    return a.Lcn != b.Lcn ? a.Lcn < b.Lcn : Rank(a.Kind) > Rank(b.Kind);
  });
  std::vector<TMapExtent> out;
  int64_t end = 0;
  for (auto e : extents) {
    // With end at 10, an extent of 10 clusters from 5 becomes 5 clusters from 10. One lying wholly
    // before end gets a length of zero or less and is dropped below.
    if (e.Lcn < end) {
      e.Length -= end - e.Lcn;
      e.Lcn = end;
    }
    e.Length = std::min(e.Length, clusters - e.Lcn);
    if (e.Length <= 0) continue;
    if (!out.empty() && out.back().Kind == e.Kind && out.back().Lcn + out.back().Length == e.Lcn)
      out.back().Length += e.Length;
    else
      out.push_back(e);
    end = e.Lcn + e.Length;
  }
  extents.swap(out);
}

}  // namespace

TClusterKind TVolumeMap::KindAt(int64_t lcn) const {
  // Extents must be sorted and free of overlaps, as Normalize leaves them: then only the last one
  // starting at or before lcn can hold it.
  const auto after =
      std::upper_bound(Extents.begin(), Extents.end(), lcn, [](int64_t l, const TMapExtent& e) { return l < e.Lcn; });
  if (after != Extents.begin() && lcn < std::prev(after)->Lcn + std::prev(after)->Length) return std::prev(after)->Kind;
  if (Allocated(lcn)) return ckUsed;
  return lcn >= MftZoneStart && lcn < MftZoneEnd ? ckMftZone : ckFree;
}

std::vector<TKindTally> TVolumeMap::Tally(int64_t spans) const {
  std::vector<TKindTally> out(static_cast<size_t>(std::max<int64_t>(spans, 0)), TKindTally{});
  // Carried across the spans and never reset: clusters are visited in rising order, so an extent
  // once passed is not needed again.
  size_t e = 0;
  for (int64_t k = 0; k < spans; ++k) {
    TKindTally& tally = out[static_cast<size_t>(k)];
    // Neighbouring spans share a bound, so no cluster is lost or counted twice: 10 clusters in 3
    // spans give 0 to 3, 3 to 6 and 6 to 10.
    const int64_t first = k * Clusters / spans, last = (k + 1) * Clusters / spans;
    for (int64_t lcn = first; lcn < last;) {
      while (e < Extents.size() && Extents[e].Lcn + Extents[e].Length <= lcn) ++e;
      if (e < Extents.size() && Extents[e].Lcn <= lcn) {
        // An extent that reaches past this span is counted up to last; e stays on it, so the next
        // span takes the rest.
        const int64_t n = std::min(last, Extents[e].Lcn + Extents[e].Length) - lcn;
        tally[Extents[e].Kind] += n;
        lcn += n;
        continue;
      }
      // Clusters no record claims, up to the next one that does.
      const int64_t stop = e < Extents.size() ? std::min(last, Extents[e].Lcn) : last;
      for (; lcn < stop; ++lcn)
        ++tally[Allocated(lcn) ? ckUsed : lcn >= MftZoneStart && lcn < MftZoneEnd ? ckMftZone : ckFree];
    }
  }
  return out;
}

TVolumeMap ReadVolumeMap(const TNtfsVolume& volume) {
  ntfs_volume* vol = volume.Handle();
  TVolumeMap map;
  {
    // The lock must be released before WalkNtfsRecords, which takes the same non-recursive mutex
    // itself and would otherwise deadlock.
    std::lock_guard<std::mutex> hold(volume.Lock());
    map.ClusterSize = vol->cluster_size;
    map.Clusters = vol->nr_clusters;
    map.Bitmap = ReadAllocationBitmap(vol, volume.Source());
    map.MftZoneStart = std::clamp<int64_t>(vol->mft_zone_start, 0, map.Clusters);
    // Bounded below by the start already clamped, so the zone may be empty but never reversed.
    map.MftZoneEnd = std::clamp<int64_t>(vol->mft_zone_end, map.MftZoneStart, map.Clusters);
  }
  for (int64_t lcn = 0; lcn < map.Clusters; ++lcn) map.UsedClusters += map.Allocated(lcn);
  map.FreeClusters = map.Clusters - map.UsedClusters;

  std::vector<TNtfsRecord> records;
  TNames names;
  // Records are collected first and sorted into kinds afterwards, because a parent may have a
  // higher record number than its child and Below and Path need the names complete.
  WalkNtfsRecords(volume, [&](const TNtfsRecord& r) {
    if (!r.Name.empty()) names.ByRef[r.Ref] = {r.Parent, r.Name};
    TNtfsRecord kept = r;
    kept.Name.clear();  // the names table holds it
    records.push_back(std::move(kept));
  });

  for (const TNtfsRecord& r : records) {
    if (r.Ref == FILE_MFT) {
      for (const auto& s : r.Streams) AddExtents(map.Extents, s.Runs, s.Type == AT_DATA ? ckMft : ckSystem);
      continue;
    }
    const bool root = r.Ref == FILE_root;  // a folder like any other, though its record is the volume's
    // $Extend itself is caught by its number; the files in it can have numbers from 24 up and are
    // caught by their parents.
    if ((r.Ref < kFirstUserRecord && !root) || names.Below(r.Ref, FILE_Extend)) {
      for (const auto& s : r.Streams) AddExtents(map.Extents, s.Runs, ckSystem);
      continue;
    }
    if (r.Folder) {
      ++map.Folders;
      for (const auto& s : r.Streams) AddExtents(map.Extents, s.Runs, ckUsed);
      continue;
    }
    ++map.Files;
    TFragmentedFile file;
    bool fragmented = false;
    for (const auto& s : r.Streams) {
      if (s.Type != AT_DATA) continue;
      const int64_t pieces = CountPieces(s.Runs);
      // One stream in several pieces makes the file fragmented. Two streams of one piece each add
      // 2 to Fragments, yet the file does not count as fragmented.
      fragmented = fragmented || pieces > 1;
      file.Fragments += pieces;
      file.Size += s.Size;
      // Runs of 8 clusters from 100 and 4 from 108 become one piece of 12 from 100.
      const size_t first = file.Pieces.size();  // pieces of one stream only are joined
      for (const auto& run : s.Runs)
        if (file.Pieces.size() == first || file.Pieces.back().Lcn + file.Pieces.back().Length != run.Lcn)
          file.Pieces.push_back(run);
        else
          file.Pieces.back().Length += run.Length;
    }
    map.Fragments += file.Fragments;
    // A second pass, since the kind depends on all the streams: in a fragmented file even a data
    // stream in one piece is marked ckFragmented.
    for (const auto& s : r.Streams)
      AddExtents(map.Extents, s.Runs, s.Type != AT_DATA ? ckUsed : fragmented ? ckFragmented : ckFile);
    if (!fragmented) continue;
    ++map.FragmentedFiles;
    file.Ref = r.Ref;
    file.Path = names.Path(r.Ref);
    map.Fragmented.push_back(std::move(file));
  }
  std::sort(map.Fragmented.begin(), map.Fragmented.end(), [](const TFragmentedFile& a, const TFragmentedFile& b) {
    return a.Fragments != b.Fragments ? a.Fragments > b.Fragments : a.Path < b.Path;
  });
  // Must come last: until here the extents stand in record order and may overlap, which KindAt and
  // Tally cannot handle.
  Normalize(map.Extents, map.Clusters);
  return map;
}

}  // namespace platform
