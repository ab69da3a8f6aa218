// Writing the figures of a volume's cluster map.
#include "cli/MapReport.h"

#include <algorithm>
#include <cstdio>

namespace cli {

using namespace platform;

namespace {

// JSON names of the kinds, in the kinds' order.
const char* const kKindNames[kClusterKinds] = {"free", "used", "file", "system", "fragmented", "mft", "mftZone"};

// Rounds to one decimal and puts a space before the sign, so 12.34 gives "12.3 %".
std::string Percent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%", value);
  return text;
}

// A whole of zero gives 0.0 instead of a division by zero. The double factor keeps the division
// out of integers: 1 of 8 gives 12.5, not 12.
double Share(int64_t part, int64_t whole) { return whole > 0 ? 100.0 * static_cast<double>(part) / whole : 0.0; }

}  // namespace

// Both reports take the figure from here, so they agree; the JSON form carries it unrounded, the
// text form to one decimal.
double FragmentedShare(const TVolumeMap& map) { return Share(map.FragmentedFiles, map.Files); }

// An ordered_json keeps its fields in the order they are assigned, so moving a line here moves the
// field in the output.
nlohmann::ordered_json MapReportJson(const std::string& volume, const TVolumeMap& map, size_t top,
                                     const TMapPicture* picture) {
  nlohmann::ordered_json doc;
  doc["volume"] = volume;
  doc["clusterSize"] = map.ClusterSize;
  doc["clusters"] = map.Clusters;
  doc["usedClusters"] = map.UsedClusters;
  doc["freeClusters"] = map.FreeClusters;
  doc["mftZone"] = {{"first", map.MftZoneStart}, {"end", map.MftZoneEnd}};
  // The first entry of a tally taken with 1 serves as the counts for the whole map. It is indexed
  // by kind below, so kKindNames must stay in the order of the kinds.
  const TKindTally kinds = map.Tally(1).at(0);
  nlohmann::ordered_json byKind = nlohmann::ordered_json::object();
  for (int k = 0; k < kClusterKinds; ++k) byKind[kKindNames[k]] = kinds[static_cast<size_t>(k)];
  doc["kinds"] = byKind;
  doc["files"] = map.Files;
  doc["folders"] = map.Folders;
  doc["fragmentedFiles"] = map.FragmentedFiles;
  doc["fragmentedShare"] = FragmentedShare(map);
  doc["fragments"] = map.Fragments;
  // Made an array at once, so that a volume without fragmented files, or a top of 0, gives [] and
  // not null.
  nlohmann::ordered_json most = nlohmann::ordered_json::array();
  // The files are listed in the order the map holds them; nothing is sorted here.
  for (size_t i = 0; i < std::min(top, map.Fragmented.size()); ++i) {
    const TFragmentedFile& f = map.Fragmented[i];
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    // The limit top applies to files, not to pieces: a listed file gives its whole run list, as in
    // {"cluster": 100, "clusters": 8}.
    for (const auto& p : f.Pieces) pieces.push_back({{"cluster", p.Lcn}, {"clusters", p.Length}});
    most.push_back({{"path", f.Path}, {"fragments", f.Fragments}, {"size", f.Size}, {"pieces", pieces}});
  }
  doc["mostFragmented"] = most;
  // Without a picture the field is left out altogether, not written as null.
  if (picture)
    doc["picture"] = {
        {"file", picture->File}, {"width", picture->Width}, {"height", picture->Height}, {"cells", picture->Cells}};
  return doc;
}

std::string MapReportText(const std::string& volume, const TVolumeMap& map, size_t top, const TMapPicture* picture) {
  std::string out;
  // Pads the label to 18 columns: "volume" has 6 characters and gets 12 spaces. A label of 18 or
  // more gets one space, and testing the size first keeps the unsigned subtraction from wrapping.
  const auto line = [&out](const std::string& label, const std::string& text) {
    out += label + std::string(label.size() < 18 ? 18 - label.size() : 1, ' ') + text + "\n";
  };
  const auto n = [](int64_t v) { return std::to_string(v); };
  line("volume", volume);
  line("cluster size", n(map.ClusterSize) + " bytes");
  line("clusters", n(map.Clusters));
  line("used", n(map.UsedClusters) + " clusters (" + Percent(Share(map.UsedClusters, map.Clusters)) + ")");
  line("free", n(map.FreeClusters) + " clusters (" + Percent(Share(map.FreeClusters, map.Clusters)) + ")");
  line("MFT zone", "clusters " + n(map.MftZoneStart) + " to " + n(map.MftZoneEnd) + " (end excluded)");
  line("files", n(map.Files));
  line("folders", n(map.Folders));
  line("fragmented files", n(map.FragmentedFiles) + " (" + Percent(FragmentedShare(map)) + " of the files)");
  line("fragments", n(map.Fragments));
  const size_t shown = std::min(top, map.Fragmented.size());
  // The heading is dropped together with an empty list.
  if (shown > 0) {
    out += "most fragmented files (fragments, bytes, path):\n";
    for (size_t i = 0; i < shown; ++i) {
      const TFragmentedFile& f = map.Fragmented[i];
      out += "  " + n(f.Fragments) + "  " + n(f.Size) + "  " + f.Path + "\n";
    }
  }
  if (picture)
    line("picture", picture->File + " (" + std::to_string(picture->Width) + " x " + std::to_string(picture->Height) +
                        ", " + std::to_string(picture->Cells) + " cells)");
  return out;
}

}  // namespace cli
