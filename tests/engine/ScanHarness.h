// Runs categories on a test machine the way a host does and records every event, for category tests.
#pragma once

#include <string>
#include <vector>

#include "engine/RegistryScan.h"
#include "fixtures/TestMachine.h"
#include "platform/text/Text.h"
#include "sysinfo/SystemInfoEx.h"

namespace testing_support {

// One scanner callback, flattened so that a test can compare it. Current, Total and Text are
// filled for "progress" alone and Found for "found" alone; on other kinds they keep their
// defaults.
struct TEvent {
  TEvent(std::string kind, engine::TScanType category) : Kind(std::move(kind)), Category(category) {}
  std::string Kind;  // begin, progress, found, end, abort
  engine::TScanType Category;
  int Current = 0, Total = 0;
  std::string Text;  // progress text
  engine::TFoundRec Found;
  // The record holds wide strings. Key, Value and Data convert them so that tests can compare with
  // plain literals.
  std::string Key() const { return platform::FromWide(Found.KeyName); }
  std::string Value() const { return platform::FromWide(Found.ValueName); }
  std::string Data() const { return platform::FromWide(Found.Data); }
};

struct TScanLog {
  std::vector<TEvent> Events;
  // Found and Progress return copies in the order the events were raised, so a test may index them
  // by position.
  std::vector<TEvent> Found() const {
    std::vector<TEvent> f;
    for (const auto& e : Events)
      if (e.Kind == "found") f.push_back(e);
    return f;
  }
  std::vector<TEvent> Progress() const {
    std::vector<TEvent> p;
    for (const auto& e : Events)
      if (e.Kind == "progress") p.push_back(e);
    return p;
  }
};

// abortAt: the host calls Abort from the handler of that event (1-based), 0 for never.
inline TScanLog RunScan(engine::TRegistryScan& scanner, const engine::TScanTypeArr& categories, int abortAt = 0) {
  TScanLog log;
  sysinfo::TSystemInfoEx info;
  // No file paths are given, so the scan runs with the built-in exclusion lists and an empty
  // database.
  engine::TScanResources resources;
  // The event is stored before the count is compared, so the event that triggers the abort is
  // itself in the log. After the first push the size is 1, so an abortAt of 0 matches nothing.
  // With 3, Abort is called from inside the handler of the third event.
  auto add = [&](TEvent e) {
    log.Events.push_back(std::move(e));
    if (static_cast<int>(log.Events.size()) == abortAt) scanner.Abort();
  };
  // The handlers refer to locals of this call and are valid only until it returns. A scanner that
  // is used again gets new handlers here before its next Scan.
  scanner.OnScanBegin = [&](engine::TRegistryScan*, engine::TScanType t, void*) { add({"begin", t}); };
  scanner.OnScanEnd = [&](engine::TRegistryScan*, engine::TScanType t, void*) { add({"end", t}); };
  scanner.OnScanAbort = [&](engine::TRegistryScan*, engine::TScanType t, void*) { add({"abort", t}); };
  scanner.OnScanProgress = [&](engine::TRegistryScan*, engine::TScanType t, int32_t c, int32_t total,
                               const std::string& text) {
    TEvent e{"progress", t};
    e.Current = c;
    e.Total = total;
    e.Text = text;
    add(e);
  };
  scanner.OnScanFound = [&](engine::TRegistryScan*, engine::TScanType t, const engine::TFoundRec& f, void*) {
    TEvent e{"found", t};
    e.Found = f;
    add(e);
  };
  scanner.Scan(categories, &info, &resources);
  return log;
}

// Each call builds its own scanner, so no abort flag or other scanner state is carried from one
// run to the next.
inline TScanLog RunScan(const engine::TScanTypeArr& categories, int abortAt = 0) {
  engine::TRegistryScan scanner;
  return RunScan(scanner, categories, abortAt);
}

}  // namespace testing_support
