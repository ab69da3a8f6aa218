// Findings and progress events as compact rows, so a category test states its expectations as a table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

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

// Key, data and reason of one category's findings, for categories whose findings all share root, an empty
// value name and the error type.
struct TKeyRow {
  std::string Key, Data;
  engine::TReasonType Reason;
  bool operator==(const TKeyRow&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const TKeyRow& r) {
  return o << r.Key << " [" << r.Data << "] " << engine::ReasonTypeName(r.Reason);
}

inline std::vector<TKeyRow> KeyRows(const TScanLog& log, engine::TScanType category, uint32_t root,
                                    engine::TErrorType error = engine::etKeyDelete) {
  std::vector<TKeyRow> out;
  for (const auto& f : log.Found()) {
    if (f.Category != category) continue;
    EXPECT_EQ(f.Found.RootKey, root) << f.Key();
    EXPECT_EQ(f.Found.ErrorType, error) << f.Key();
    EXPECT_EQ(f.Value(), "") << f.Key();
    out.push_back({f.Key(), f.Data(), f.Found.Reason});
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
