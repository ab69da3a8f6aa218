// The --events lines.
#include "cli/EventWriter.h"

#include <nlohmann/json.hpp>

#include "platform/registry/RegistryStore.h"
#include "platform/text/Text.h"

namespace cli {

using nlohmann::ordered_json;

namespace {
// Text from the registry may hold bytes that are not UTF-8; they are shown replaced rather than refused.
std::string Printable(const std::string& s) { return platform::FromWide(platform::ToWide(s)); }
}  // namespace

// The record's text is wide and goes through FromWide here, while the category, reason, action and
// error become the names the engine gives them. Fingerprint, Inputs and FileTree keep their
// "unknown" defaults, because they depend on the store and the inputs, which this function does
// not see; the scanning command fills them in afterwards.
TFindingFields FindingFields(engine::TScanType category, const engine::TFoundRec& rec, bool excluded) {
  TFindingFields f;
  f.Category = engine::ScanTypeName(category);
  f.Root = platform::RootKeyName(rec.RootKey);
  f.Key = platform::FromWide(rec.KeyName);
  f.Value = platform::FromWide(rec.ValueName);
  f.Data = platform::FromWide(rec.Data);
  f.Reason = engine::ReasonTypeName(rec.Reason);
  f.Action = engine::ActionTypeName(rec.Action);
  f.Error = engine::ErrorTypeName(rec.ErrorType);
  f.Extra = Printable(rec.Extra);
  f.Excluded = excluded;
  return f;
}

void TEventWriter::Notify(const char* event, engine::TScanType t) {
  ordered_json j;
  j["event"] = event;
  j["category"] = engine::ScanTypeName(t);
  FOut << j.dump() << '\n';
}

void TEventWriter::Begin(engine::TScanType t) { Notify("begin", t); }
void TEventWriter::End(engine::TScanType t) { Notify("end", t); }
void TEventWriter::Abort(engine::TScanType t) { Notify("abort", t); }

void TEventWriter::Progress(engine::TScanType t, int32_t current, int32_t total, const std::string& text) {
  ordered_json j;
  j["event"] = "progress";
  j["category"] = engine::ScanTypeName(t);
  j["current"] = current;
  j["total"] = total;
  // The JSON library's dump() throws on a string that is not valid UTF-8, so raw text must pass
  // through Printable before it is put in an object.
  j["text"] = Printable(text);
  FOut << j.dump() << '\n';
}

nlohmann::ordered_json FindingJson(const TFindingFields& f) {
  ordered_json j;
  j["category"] = f.Category;
  j["root"] = f.Root;
  j["key"] = f.Key;
  j["value"] = f.Value;
  j["data"] = f.Data;
  j["reason"] = f.Reason;
  j["action"] = f.Action;
  j["error"] = f.Error;
  j["extra"] = f.Extra;
  j["excluded"] = f.Excluded;
  // These three are left out when unknown, so a reader can tell "not recorded" from a real answer:
  // FileTree -1 writes no field, 0 writes false and 1 writes true.
  if (!f.Fingerprint.empty()) j["fingerprint"] = f.Fingerprint;
  if (!f.Inputs.empty()) j["inputs"] = f.Inputs;
  if (f.FileTree >= 0) j["fileTree"] = f.FileTree == 1;
  return j;
}

void TEventWriter::Found(const TFindingFields& f) {
  ordered_json j;
  j["event"] = "found";
  // An ordered_json keeps insertion order, so "event" stays first and the finding's fields follow
  // in FindingJson's order.
  j.update(FindingJson(f));
  FOut << j.dump() << '\n';
}

}  // namespace cli
