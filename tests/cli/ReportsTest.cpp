// Report formats: grouping, excluded findings hidden unless asked, and the event lines' field names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/Reports.h"

using namespace cli;

namespace {
TScanResult Sample() {
  TScanResult r;
  r.Inputs = {{TInput::ikReg, "a.reg"}};
  // The 1 is the number of excluded findings and the last member says whether the category was
  // aborted. The count is set by hand and has to agree with the findings added below.
  TCategoryResult fonts{"stWindowsFonts", {}, 1, false};
  fonts.Findings.push_back({"stWindowsFonts", "HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Fonts", "Fancy", "fancy.ttf",
                            "rtMissingFileOrFolder", "atDelete", "etValueNameDelete", "", false, "", "", -1});
  // It differs from the first in its name, its data and the excluded flag, so a search for "Kept"
  // tells whether excluded findings are shown.
  fonts.Findings.push_back({"stWindowsFonts", "HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Fonts", "Kept", "kept.ttf",
                            "rtMissingFileOrFolder", "atDelete", "etValueNameDelete", "", true, "", "", -1});
  r.Categories.push_back(fonts);
  r.Categories.push_back({"stMUICache", {}, 0, true});
  return r;
}
}  // namespace

TEST(Reports, TextGroupsByCategoryAndHidesExcluded) {
  std::ostringstream out;
  WriteTextReport(Sample(), false, out);
  const std::string s = out.str();
  // Matching across line breaks pins the grouping: category, then key, then value, each indented
  // further.
  EXPECT_NE(s.find("stWindowsFonts\n  HKEY_LOCAL_MACHINE\\SOFTWARE\\Fonts\n    value:  Fancy\n"), std::string::npos)
      << s;
  EXPECT_NE(s.find("repair: delete the value"), std::string::npos);
  EXPECT_EQ(s.find("Kept"), std::string::npos);
  EXPECT_NE(s.find("stWindowsFonts: 1 finding, 1 excluded"), std::string::npos);
  EXPECT_NE(s.find("stMUICache: 0 findings, aborted"), std::string::npos);
  // Both categories count, even the aborted one without findings, and the total leaves the
  // excluded finding out.
  EXPECT_NE(s.find("Total: 1 finding in 2 categories, 1 excluded and hidden"), std::string::npos);
  std::ostringstream all;
  WriteTextReport(Sample(), true, all);
  EXPECT_NE(all.str().find("Kept"), std::string::npos);
}

TEST(Reports, JsonDocumentAndLinesUseTheEventFieldNames) {
  std::ostringstream out;
  WriteJsonReport(Sample(), false, out);
  const auto doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["inputs"][0]["kind"], "reg");
  EXPECT_EQ(doc["found"], 1);
  EXPECT_EQ(doc["excluded"], 1);
  const auto& f = doc["categories"][0]["findings"];
  // The excluded finding is counted above but not listed; stopping here also protects the access
  // to f[0].
  ASSERT_EQ(f.size(), 1u);
  for (const char* k : {"category", "root", "key", "value", "data", "reason", "action", "error", "extra", "excluded"})
    EXPECT_TRUE(f[0].contains(k)) << k;
  std::ostringstream lines;
  WriteJsonLines(Sample(), true, lines);
  std::istringstream in(lines.str());
  int n = 0;
  for (std::string l; std::getline(in, l); ++n) EXPECT_EQ(nlohmann::json::parse(l)["category"], "stWindowsFonts");
  // Both fonts findings get a line since excluded ones are asked for, and the empty category
  // writes none.
  EXPECT_EQ(n, 2);
}
