// The command's report for the window's inputs, and the window compared with it.
#include "CommandReport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "cli/EventWriter.h"
#include "cli/ScanCommand.h"
#include "desk/FindingsList.h"
#include "desk/FindingsPie.h"
#include "desk/MainWindow.h"
#include "desk/ScanFeed.h"

namespace desk_tests {

using nlohmann::ordered_json;

// Runs the scan command in this process with the window's inputs and compares its output with what
// the window holds, in two ways. CommandReport parses the output as one JSON document, and
// ExpectWindowShowsReport walks it beside the list's rows after comparing the scan state and the
// pie. CommandDigests and WindowDigests each reduce their side to counts and SHA-256 digests per
// category, so a caller can compare the two results with ==. The window must have finished its
// scan first, as both window checks expect the Finished state.
ordered_json CommandReport(const std::vector<cli::TInput>& inputs, const std::string& excludes,
                           const std::string& database, const engine::TScanTypeArr& categories) {
  cli::TScanOptionsCli o;
  o.Inputs = inputs;
  for (engine::TScanType t : categories) o.Categories.push_back(engine::ScanTypeName(t));
  o.Format = "json";
  // The list has rows for excluded findings too, so without them in the report the row-by-row
  // comparison would drift.
  o.ShowExcluded = true;
  o.Progress = false;
  o.Excludes = excludes;
  o.Database = database;
  std::ostringstream out, err;
  const cli::TExitStatus rc = cli::RunScan(o, out, err);
  EXPECT_TRUE(rc == cli::TExitStatus::Success || rc == cli::TExitStatus::Found) << err.str();
  // EXPECT_TRUE does not leave the function, so this line does; the null value it returns is what
  // ExpectWindowShowsReport rejects first.
  if (rc != cli::TExitStatus::Success && rc != cli::TExitStatus::Found) return {};
  return ordered_json::parse(out.str());
}

namespace {

// The report's categories that the pie gives a slice: those with findings not excluded.
std::vector<std::pair<std::string, int>> ExpectedSlices(const ordered_json& report) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& c : report.at("categories"))
    if (c.at("found").get<int>() > 0) out.emplace_back(c.at("category").get<std::string>(), c.at("found").get<int>());
  return out;
}

std::vector<std::pair<std::string, int>> Slices(const desk::TMainWindow& window) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& s : window.Pie().Slices()) out.emplace_back(s.Category, s.Count);
  return out;
}

// A failed ASSERT here leaves only this helper, so ExpectWindowShowsReport still goes on to
// compare the list.
void ExpectTotalsEqual(const desk::TMainWindow& window, const ordered_json& report) {
  const desk::TScanState* state = window.ScanState();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->Finished);
  EXPECT_FALSE(state->Aborted);
  EXPECT_EQ(state->Error, "");
  EXPECT_EQ(state->Found(), report.at("found").get<int>());
  EXPECT_EQ(state->Excluded(), report.at("excluded").get<int>());
  EXPECT_EQ(state->FileTree, report.at("fileTree").get<bool>());
  ASSERT_EQ(state->Categories.size(), report.at("categories").size());
  for (size_t i = 0; i < state->Categories.size(); ++i) {
    const auto& mine = state->Categories[i];
    const auto& theirs = report.at("categories").at(i);
    EXPECT_EQ(mine.Category, theirs.at("category").get<std::string>());
    // Findings holds the excluded ones as well: five findings with two excluded must match a found
    // count of 3.
    EXPECT_EQ(static_cast<int>(mine.Findings.size()) - mine.Excluded, theirs.at("found").get<int>()) << mine.Category;
    EXPECT_EQ(mine.Excluded, theirs.at("excluded").get<int>()) << mine.Category;
    EXPECT_EQ(mine.Aborted, theirs.at("aborted").get<bool>()) << mine.Category;
  }
  EXPECT_EQ(Slices(window), ExpectedSlices(report));
}

}  // namespace

void ExpectWindowShowsReport(const desk::TMainWindow& window, const ordered_json& report) {
  ASSERT_FALSE(report.is_null());
  ExpectTotalsEqual(window, report);
  const desk::TFindingsList& list = window.List();
  // Counts headings and findings alike: a first category with two findings takes row 0 for its
  // heading and rows 1 and 2, so the next heading is due at row 3.
  int row = 0;
  for (const auto& c : report.at("categories")) {
    const auto& findings = c.at("findings");
    // A category without findings has no heading, so it must not use up a row.
    if (findings.empty()) continue;
    ASSERT_LT(row, list.RowCount()) << "no heading for " << c.at("category");
    EXPECT_EQ(list.FindingAt(row), nullptr) << "row " << row << " should head " << c.at("category");
    ++row;
    for (const auto& expected : findings) {
      ASSERT_LT(row, list.RowCount()) << "the list ends before " << expected.dump();
      const cli::TFindingFields* shown = list.FindingAt(row);
      ASSERT_NE(shown, nullptr) << "row " << row << " is a heading, expected " << expected.dump();
      EXPECT_EQ(cli::FindingJson(*shown), expected) << "row " << row;
      ++row;
    }
  }
  // By now row is the number of rows the report accounts for, so anything left after the last
  // finding shows up here.
  EXPECT_EQ(list.RowCount(), row) << "the list has rows the report does not";
}

namespace {

// Takes the command's output line by line as it is written, keeping only what a line says and its digest.
class TDigestingBuffer : public std::streambuf {
 public:
  std::vector<TCategoryDigests> Categories;

 protected:
  // No put area is ever set, so characters written singly arrive here. An eof argument carries no
  // character, and not_eof reports success for it.
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c == '\n')
      Line();
    else
      FLine += static_cast<char>(c);
    return c;
  }
  // Bulk writes take the same path, so a line split over several writes is still joined in FLine.
  // The to_int_type call keeps a 0xFF byte from being taken for eof.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(traits_type::to_int_type(s[i]));
    return n;
  }

 private:
  void Line() {
    const auto j = nlohmann::json::parse(FLine);
    const std::string category = j.at("category").get<std::string>();
    // Only the last entry is looked at, so the findings of a category must come together: lines
    // for A, A, B make two entries, while A, B, A would make three.
    if (Categories.empty() || Categories.back().Category != category) Categories.push_back({category, 0, 0, {}});
    TCategoryDigests& c = Categories.back();
    ++(j.at("excluded").get<bool>() ? c.Excluded : c.Found);
    // The digest covers the line's exact bytes without its newline, which is what WindowDigests
    // must reproduce with dump().
    c.Findings.push_back(platform::Sha256(FLine));
    FLine.clear();
  }
  // The line collected so far; it is digested only when its newline arrives.
  std::string FLine;
};

}  // namespace

std::vector<TCategoryDigests> CommandDigests(const std::vector<cli::TInput>& inputs, const std::string& excludes,
                                             const std::string& database, const engine::TScanTypeArr& categories) {
  cli::TScanOptionsCli o;
  o.Inputs = inputs;
  for (engine::TScanType t : categories) o.Categories.push_back(engine::ScanTypeName(t));
  o.Format = "jsonl";
  o.ShowExcluded = true;
  o.Progress = false;
  o.Excludes = excludes;
  o.Database = database;
  // Declared before the stream that writes into it, so it outlives that stream.
  TDigestingBuffer digests;
  std::ostream out(&digests);
  std::ostringstream err;
  const cli::TExitStatus rc = cli::RunScan(o, out, err);
  // A failed run is recorded but does not stop here; the digests gathered up to then are still
  // returned.
  EXPECT_TRUE(rc == cli::TExitStatus::Success || rc == cli::TExitStatus::Found) << err.str();
  return std::move(digests.Categories);
}

std::vector<TCategoryDigests> WindowDigests(const desk::TMainWindow& window) {
  std::vector<TCategoryDigests> out;
  const desk::TFindingsList& list = window.List();
  for (int row = 0; row < list.RowCount(); ++row) {
    const cli::TFindingFields* f = list.FindingAt(row);
    // A null finding marks a heading. It opens a new entry, and the findings below it are added to
    // that entry until the next heading.
    if (!f) {
      out.push_back({list.Categories().at(static_cast<size_t>(list.Row(row).Category)).Category, 0, 0, {}});
      continue;
    }
    // Without a heading there is no entry, and back() on an empty vector is undefined.
    if (out.empty()) {
      ADD_FAILURE() << "the list's first row is a finding, not a heading";
      return out;
    }
    ++(f->Excluded ? out.back().Excluded : out.back().Found);
    out.back().Findings.push_back(platform::Sha256(cli::FindingJson(*f).dump()));
  }
  // What the list shows is what the scan counted and what the pie shows.
  const desk::TScanState* state = window.ScanState();
  // Summed from the rows rather than taken from the scan, so that the scan's own totals and the
  // pie are checked against what the list really holds.
  int found = 0, excluded = 0;
  std::vector<std::pair<std::string, int>> slices;
  for (const auto& c : out) {
    found += c.Found;
    excluded += c.Excluded;
    if (c.Found > 0) slices.emplace_back(c.Category, c.Found);
  }
  EXPECT_TRUE(state && state->Finished && !state->Aborted && state->Error.empty());
  if (state) {
    EXPECT_EQ(state->Found(), found);
    EXPECT_EQ(state->Excluded(), excluded);
  }
  EXPECT_EQ(Slices(window), slices);
  return out;
}

}  // namespace desk_tests
