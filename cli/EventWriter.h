// One JSON object per line for every event a scan raises, in the order raised.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/ScanTypes.h"

namespace cli {

// The fields of a finding as every output format names them.
struct TFindingFields {
  std::string Category, Root, Key, Value, Data, Reason, Action, Error, Extra;
  bool Excluded = false;
  // Taken by the command that scanned, so that a repair can check them; empty (and FileTree unknown) in
  // findings from older reports.
  std::string Fingerprint;  // what the entry held when found (FindingFingerprint)
  std::string Inputs;       // which registry the scan read (InputsId)
  int FileTree = -1;        // whether the scan had a file tree: 1, 0, or -1 unknown
};
TFindingFields FindingFields(engine::TScanType category, const engine::TFoundRec& rec, bool excluded);
// The fields as one JSON object, in the order every format writes them.
nlohmann::ordered_json FindingJson(const TFindingFields& f);

class TEventWriter {
 public:
  explicit TEventWriter(std::ostream& out) : FOut(out) {}
  void Begin(engine::TScanType t);
  void End(engine::TScanType t);
  void Abort(engine::TScanType t);
  void Progress(engine::TScanType t, int32_t current, int32_t total, const std::string& text);
  void Found(const TFindingFields& f);

 private:
  void Notify(const char* event, engine::TScanType t);
  std::ostream& FOut;
};

}  // namespace cli
