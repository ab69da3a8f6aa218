// The scanning thread: loads the inputs into a machine of its own, scans the chosen categories the way the
// scan command does, and tells the feed every event; an abort the window asks for is passed to the scanner
// from inside the next event, so the scan stops before its next entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/Inputs.h"
#include "engine/ScanTypes.h"
#include "ui/vcl/Thread.h"

namespace desk {

class TScanFeed;

struct TScanRequest {
  std::vector<cli::TInput> Inputs;
  std::string Excludes, Database;  // packed resource files; empty: none
  engine::TScanTypeArr Categories;
};

// What the scanning thread saw after it passed the abort on, for the test that a scan stops within one entry.
struct TAbortTrace {
  bool Passed = false;
  int ProgressAfter = 0;  // progress events raised after the scanner was told
  int FoundAfter = 0;
};

class TScanThread : public platform::TThread {
 public:
  // Made suspended; Start runs it.
  TScanThread(std::shared_ptr<TScanFeed> feed, TScanRequest request);
  // Read after WaitFor.
  const TAbortTrace& AbortTrace() const { return FTrace; }

 protected:
  void Execute() override;

 private:
  std::shared_ptr<TScanFeed> FFeed;
  TScanRequest FRequest;
  TAbortTrace FTrace;
};

}  // namespace desk
