// Findings and progress events as compact rows, so a category test states its expectations as a table.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ScanHarness.h"

namespace testing_support {

struct TFindingRow {
  uint32_t Root;
  std::string Key, Value, Data;
  engine::TReasonType Reason;
  engine::TErrorType Error;
  bool operator==(const TFindingRow&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const TFindingRow& r) {
  return o << std::hex << r.Root << std::dec << " " << r.Key << " {" << r.Value << "} [" << r.Data << "] "
           << engine::ReasonTypeName(r.Reason) << " " << engine::ErrorTypeName(r.Error);
}

// The findings of one category; every one must carry that category and propose deletion.
inline std::vector<TFindingRow> FindingRows(const TScanLog& log, engine::TScanType category) {
  std::vector<TFindingRow> out;
  for (const auto& f : log.Found()) {
    EXPECT_EQ(f.Category, category) << f.Key();
    EXPECT_EQ(f.Found.Action, engine::atDelete) << f.Key();
    EXPECT_EQ(f.Found.Extra, "") << f.Key();
    if (f.Category == category)
      out.push_back({f.Found.RootKey, f.Key(), f.Value(), f.Data(), f.Found.Reason, f.Found.ErrorType});
  }
  return out;
}

struct TProgressRow {
  int Current;
  std::string Text;
  bool operator==(const TProgressRow&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const TProgressRow& r) { return o << r.Current << " " << r.Text; }

inline std::vector<TProgressRow> ProgressRows(const TScanLog& log, engine::TScanType category) {
  std::vector<TProgressRow> out;
  for (const auto& p : log.Progress())
    if (p.Category == category) out.push_back({p.Current, p.Text});
  return out;
}

// The kinds of every event in order ("begin", "progress", "found", "end", "abort").
inline std::vector<std::string> EventKinds(const TScanLog& log) {
  std::vector<std::string> out;
  for (const auto& e : log.Events) out.push_back(e.Kind);
  return out;
}

}  // namespace testing_support
