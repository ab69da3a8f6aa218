// The scan command: a host for TRegistryScan.
#include "cli/ScanCommand.h"

#include <map>
#include <ostream>

#include "cli/EventWriter.h"
#include "engine/RegistryScan.h"
#include "platform/Exception.h"
#include "sysinfo/SystemInfoEx.h"

namespace cli {

using namespace engine;

namespace {
bool ParseCategories(const std::vector<std::string>& names, TScanTypeArr& out, std::ostream& err) {
  if (names.empty()) {
    for (int i = 0; i < kScanTypeCount; ++i) out.push_back(static_cast<TScanType>(i));
    return true;
  }
  for (const auto& n : names) {
    TScanType t;
    if (!ScanTypeFromName(n, t)) {
      err << "regsweep: unknown category '" << n << "' (use a value name such as stCustomControls)\n";
      return false;
    }
    out.push_back(t);
  }
  return true;
}

// A plain-text report: findings in the order found, then a count per category in run order.
class TTextReport {
 public:
  explicit TTextReport(std::ostream& out) : FOut(out) {}
  void Begin(TScanType t) {
    if (!FCounts.count(t)) FOrder.push_back(t);
    FCounts[t];
  }
  void Found(const TFindingFields& f, TScanType t) {
    ++FCounts[t];
    FOut << f.Category << "  " << f.Root << f.Key << (f.Value.empty() ? "" : "  [" + f.Value + "]")
         << (f.Data.empty() ? "" : "  \"" + f.Data + "\"") << "  " << f.Reason << "  " << f.Error << '\n';
  }
  void Aborted(TScanType t) { FAbortedAt = ScanTypeName(t); }
  void Summary() {
    int total = 0;
    for (TScanType t : FOrder) {
      FOut << "  " << ScanTypeName(t) << ": " << FCounts[t] << '\n';
      total += FCounts[t];
    }
    FOut << total << " finding" << (total == 1 ? "" : "s") << " in " << FOrder.size() << " categor"
         << (FOrder.size() == 1 ? "y" : "ies") << (FAbortedAt.empty() ? "" : ", aborted in " + FAbortedAt) << '\n';
  }

 private:
  std::ostream& FOut;
  std::vector<TScanType> FOrder;
  std::map<TScanType, int> FCounts;
  std::string FAbortedAt;
};
}  // namespace

int RunScan(const TScanOptionsCli& options, std::ostream& out, std::ostream& err) {
  TScanTypeArr categories;
  if (!ParseCategories(options.Categories, categories, err)) return 2;

  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  try {
    LoadInputs(machine, options.Inputs);
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return 2;
  }

  // Registry content is in place: now the system information may read its shell folders.
  sysinfo::TSystemInfoEx info;
  TScanResources resources;
  TRegistryScan scanner;
  TEventWriter events(out);
  TTextReport report(out);
  int eventCount = 0;
  int found = 0;
  auto counted = [&] {
    if (++eventCount == options.AbortAt) scanner.Abort();
  };
  scanner.OnScanBegin = [&](TRegistryScan*, TScanType t, void*) {
    if (options.Events) events.Begin(t);
    else report.Begin(t);
    counted();
  };
  scanner.OnScanEnd = [&](TRegistryScan*, TScanType t, void*) {
    if (options.Events) events.End(t);
    counted();
  };
  scanner.OnScanAbort = [&](TRegistryScan*, TScanType t, void*) {
    if (options.Events) events.Abort(t);
    else report.Aborted(t);
    counted();
  };
  scanner.OnScanProgress = [&](TRegistryScan*, TScanType t, int32_t current, int32_t total, const std::string& text) {
    if (options.Events) events.Progress(t, current, total, text);
    counted();
  };
  scanner.OnScanFound = [&](TRegistryScan*, TScanType t, const TFoundRec& rec, void*) {
    ++found;
    const TFindingFields f = FindingFields(t, rec, false);
    if (options.Events) events.Found(f);
    else report.Found(f, t);
    counted();
  };
  try {
    for (int run = 0; run < options.Runs; ++run) scanner.Scan(categories, &info, &resources);
  } catch (const std::exception& e) {
    out.flush();
    err << "regsweep: the scan stopped: " << e.what() << '\n';
    return 2;
  }
  if (!options.Events) report.Summary();
  out.flush();
  return found > 0 ? 1 : 0;
}

}  // namespace cli
