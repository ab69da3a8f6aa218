// The scan command: a host for TRegistryScan.
#include "cli/ScanCommand.h"

#include <cstdio>
#include <ostream>

#include "cli/CommandLifetime.h"
#include "cli/EventWriter.h"
#include "cli/FindingFingerprint.h"
#include "cli/InputIdentity.h"
#include "cli/ProgressBar.h"
#include "cli/Reports.h"
#include "cli/ScanResourceFiles.h"
#include "engine/RegistryScan.h"
#include "platform/Exception.h"
#include "sysinfo/SystemInfoEx.h"

namespace cli {

using namespace engine;

bool ParseCategories(const std::vector<std::string>& names, TScanTypeArr& out, std::ostream& err) {
  if (names.empty()) {
    // This relies on the scan types being numbered from 0 to kScanTypeCount - 1 without gaps.
    for (int i = 0; i < kScanTypeCount; ++i) out.push_back(static_cast<TScanType>(i));
    return true;
  }
  // Names are appended as they come, so a name given twice is scanned twice, and after a failure
  // out still holds the names before the unknown one.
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

TExitStatus RunScan(const TScanOptionsCli& options, std::ostream& out, std::ostream& err) {
  if (options.Format != "text" && options.Format != "json" && options.Format != "jsonl") {
    err << "regsweep: unknown format '" << options.Format << "' (text, json or jsonl)\n";
    return TExitStatus::Failed;
  }
  TScanTypeArr categories;
  if (!ParseCategories(options.Categories, categories, err)) return TExitStatus::Failed;

  TCommandOwned<platform::TMachine> ownedMachine;
  platform::TMachine& machine = *ownedMachine;
  platform::TScopedMachine scope(machine);
  TScanResult result;
  // Reports a repair reads carry what it checks: which registry was read and what each entry held.
  const bool forRepair = options.Events || options.Format != "text";
  std::string inputsId;
  try {
    const auto mounted = LoadInputs(machine, options.Inputs);
    // Identifying the registry sources is left out for a plain text report, which does not print
    // them.
    if (forRepair) {
      result.Registry = RegistrySources(options.Inputs, mounted);
      inputsId = InputsId(result.Registry);
    }
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  result.FileTree = HasFileTree(options.Inputs);
  // The warning goes to err at once, so it is seen with --events too, where no report is written,
  // and does not mix with the lines on out.
  if (!result.FileTree) err << "regsweep: warning: " << kNoFileTreeWarning << '\n';

  // Registry content is in place: now the system information may read its shell folders.
  sysinfo::TSystemInfoEx info;
  // The sample system brings its own exclusion list and database unless others are named.
  TScanResourceFiles resourceFiles;
  if (!resourceFiles.Open(options.Inputs, options.Excludes, options.Database, err)) return TExitStatus::Failed;
  TScanResources& resources = *resourceFiles.Resources();
  TRegistryScan scanner;
  TEventWriter events(out);
  // The bar is drawn on stderr, which leaves out clean for a redirected report. With events on, it
  // stays off.
  TProgressBar progress(stderr, options.Progress && !options.Events);
  result.Inputs = options.Inputs;
  result.Runs = options.Runs;
  int eventCount = 0;
  int found = 0;
  // The count rises before the comparison, so the first event is number 1 and an AbortAt of 0
  // never matches. With AbortAt 3, the third event is handled in full and then stops the scan. The
  // count goes on over repeated runs, so the abort is asked for once.
  auto counted = [&] {
    if (++eventCount == options.AbortAt) scanner.Abort();
  };
  // A new entry is added here, and the abort and found handlers work on the last one, so a
  // category must begin before its findings arrive. Each run adds its own entries.
  scanner.OnScanBegin = [&](TRegistryScan*, TScanType t, void*) {
    if (options.Events) events.Begin(t);
    result.Categories.push_back(TCategoryResult{ScanTypeName(t), {}, 0, false});
    progress.Update(ScanTypeName(t), 0, scanner.TotalProgress(), "");
    counted();
  };
  scanner.OnScanEnd = [&](TRegistryScan*, TScanType t, void*) {
    if (options.Events) events.End(t);
    counted();
  };
  scanner.OnScanAbort = [&](TRegistryScan*, TScanType t, void*) {
    if (options.Events) events.Abort(t);
    if (!result.Categories.empty()) result.Categories.back().Aborted = true;
    counted();
  };
  scanner.OnScanProgress = [&](TRegistryScan*, TScanType t, int32_t current, int32_t total, const std::string& text) {
    if (options.Events) events.Progress(t, current, total, text);
    progress.Update(ScanTypeName(t), current, total, text);
    counted();
  };
  scanner.OnScanFound = [&](TRegistryScan*, TScanType t, const TFoundRec& rec, void*) {
    // An excluded finding is recorded and sent as an event with its flag set; leaving it out is up
    // to the report writers. It does not count towards the exit status.
    const bool excluded = scanner.IsExclude(rec.RootKey, rec.KeyName, rec.ValueName, rec.Data);
    TFindingFields f = FindingFields(t, rec, excluded);
    // These fields are filled before the finding is sent or stored, so that event lines and
    // reports carry the same fingerprint and input identity.
    if (forRepair) {
      f.Fingerprint = FindingFingerprint(machine.Registry, f);
      f.Inputs = inputsId;
      f.FileTree = result.FileTree ? 1 : 0;
    }
    if (!excluded) ++found;
    if (options.Events) events.Found(f);
    if (!result.Categories.empty()) {
      result.Categories.back().Findings.push_back(f);
      if (excluded) ++result.Categories.back().Excluded;
    }
    counted();
  };
  try {
    // The handlers hold references to the locals above, which is sound because the scanner is
    // local too and runs only inside this function.
    for (int run = 0; run < options.Runs; ++run) scanner.Scan(categories, &info, &resources);
  } catch (const std::exception& e) {
    // The bar is cleared and out is flushed first, so that on a shared terminal the message
    // follows the output. No report is written for a scan that stopped this way, but event lines
    // already sent remain.
    progress.Clear();
    out.flush();
    err << "regsweep: the scan stopped: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  progress.Clear();
  // With events on, the event lines are the whole output and the chosen format is not used.
  if (!options.Events) {
    if (options.Format == "json")
      WriteJsonReport(result, options.ShowExcluded, out);
    else if (options.Format == "jsonl")
      WriteJsonLines(result, options.ShowExcluded, out);
    else
      WriteTextReport(result, options.ShowExcluded, out);
  }
  out.flush();
  // An abort does not change the status: what counts is whether a finding that is not excluded
  // turned up before it.
  return found > 0 ? TExitStatus::Found : TExitStatus::Success;
}

}  // namespace cli
