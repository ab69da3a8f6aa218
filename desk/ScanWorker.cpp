// The scan on its own thread, hosted as the scan command hosts it.
#include "desk/ScanWorker.h"

#include <sstream>

#include "cli/EventWriter.h"
#include "cli/FindingFingerprint.h"
#include "cli/InputIdentity.h"
#include "cli/ScanResourceFiles.h"
#include "desk/ScanFeed.h"
#include "engine/RegistryScan.h"
#include "platform/Exception.h"
#include "platform/Machine.h"
#include "sysinfo/SystemInfoEx.h"

namespace desk {

using namespace engine;

// Runs one scan from loading the inputs to the final report. Execute fills a machine of its own,
// opens the resource files, ties the scanner's callbacks to the feed and scans; a load failure, an
// exception and a normal end each report through Finish, which clears the feed's running state.
// The callbacks hold Execute's locals by reference, so they are valid only during that call.
TScanThread::TScanThread(std::shared_ptr<TScanFeed> feed, TScanRequest request)
    : TThread(true), FFeed(std::move(feed)), FRequest(std::move(request)) {}

void TScanThread::Execute() {
  TScanFeed& feed = *FFeed;
  // Worked out before the try block because the handler and the last Finish need it too.
  const bool fileTree = cli::HasFileTree(FRequest.Inputs);
  try {
    platform::TMachine machine;
    platform::TScopedMachine scope(machine);
    const auto mounted = cli::LoadInputs(machine, FRequest.Inputs);
    // Findings carry what a repair checks, as those of the command's reports do.
    const std::string inputsId = cli::InputsId(cli::RegistrySources(FRequest.Inputs, mounted));
    sysinfo::TSystemInfoEx info;
    cli::TScanResourceFiles resourceFiles;
    std::ostringstream why;
    if (!resourceFiles.Open(FRequest.Inputs, FRequest.Excludes, FRequest.Database, why)) {
      // Trailing newlines are cut from the message. An empty error would count as success in the
      // feed, so a fixed text replaces it.
      std::string text = why.str();
      while (!text.empty() && text.back() == '\n') text.pop_back();
      feed.Finish(text.empty() ? "the scan resources did not load" : text, fileTree);
      return;
    }
    TRegistryScan scanner;
    // Every event is a point between entries where the window's abort reaches the scanner.
    const auto between = [&] {
      // The abort is passed on once; later events find Passed set and return.
      if (FTrace.Passed || !feed.AbortRequested()) return;
      scanner.Abort();
      FTrace.Passed = true;
    };
    scanner.OnScanBegin = [&](TRegistryScan*, TScanType t, void*) {
      feed.Begin(t);
      between();
    };
    scanner.OnScanEnd = [&](TRegistryScan*, TScanType t, void*) { feed.End(t); };
    scanner.OnScanAbort = [&](TRegistryScan*, TScanType t, void*) { feed.Abort(t); };
    scanner.OnScanProgress = [&](TRegistryScan*, TScanType t, int32_t current, int32_t total, const std::string& text) {
      // Counted before between() runs, so the event that passes the abort on is not counted
      // itself.
      if (FTrace.Passed) ++FTrace.ProgressAfter;
      feed.Progress(t, current, total, text);
      between();
    };
    scanner.OnScanFound = [&](TRegistryScan*, TScanType t, const TFoundRec& rec, void*) {
      if (FTrace.Passed) ++FTrace.FoundAfter;
      // Excluded findings are sent as well, marked, and the feed counts them apart.
      const bool excluded = scanner.IsExclude(rec.RootKey, rec.KeyName, rec.ValueName, rec.Data);
      cli::TFindingFields f = cli::FindingFields(t, rec, excluded);
      f.Fingerprint = cli::FindingFingerprint(machine.Registry, f);
      f.Inputs = inputsId;
      f.FileTree = fileTree ? 1 : 0;
      feed.Found(std::move(f));
      between();
    };
    scanner.Scan(FRequest.Categories, &info, resourceFiles.Resources());
  } catch (const std::exception& e) {
    feed.Finish(e.what(), fileTree);
    return;
  }
  // An aborted scan that returns normally also ends here with an empty error; the feed's Aborted
  // flag tells it apart.
  feed.Finish("", fileTree);
}

}  // namespace desk
