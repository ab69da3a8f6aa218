// Findings read back from a scan's JSON report and finding lines, and the errors for anything else.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/RepairFindings.h"
#include "cli/Reports.h"
#include "platform/Exception.h"

using namespace cli;

namespace {

TFindingFields Field(const std::string& category, const std::string& key, const std::string& error, bool excluded) {
  TFindingFields f;
  f.Category = category;
  f.Root = "HKEY_CLASSES_ROOT";
  f.Key = key;
  // A value deletion gets the name Na"me\, with a quote inside and a backslash at the end, so that
  // both characters have to survive JSON escaping and parsing. A key deletion has no value name.
  f.Value = error == "etValueNameDelete" ? "Na\"me\\" : "";
  f.Data = "C:\\gone.dll";
  f.Reason = "rtMissingInprocServer";
  f.Action = "atDelete";
  f.Error = error;
  f.Extra = "x";
  f.Excluded = excluded;
  return f;
}

// Three findings in two categories, the second of them excluded. The tests address them by
// position, so adding or reordering findings here shifts the indexes they use.
TScanResult Result() {
  TScanResult r;
  r.Categories.push_back({"stCustomControls",
                          {Field("stCustomControls", "\\CLSID\\{1}", "etKeyDelete", false),
                           Field("stCustomControls", "\\CLSID\\{2}", "etValueNameDelete", true)},
                          1,
                          false});
  r.Categories.push_back({"stFileExtensions", {Field("stFileExtensions", "\\.x", "etKeyDelete", false)}, 0, false});
  return r;
}

// Reason, Action and Extra are not compared, so a difference in those does not fail a test.
void ExpectSame(const TFindingFields& a, const TFindingFields& b) {
  EXPECT_EQ(a.Category, b.Category);
  EXPECT_EQ(a.Root, b.Root);
  EXPECT_EQ(a.Key, b.Key);
  EXPECT_EQ(a.Value, b.Value);
  EXPECT_EQ(a.Data, b.Data);
  EXPECT_EQ(a.Error, b.Error);
  EXPECT_EQ(a.Excluded, b.Excluded);
}

}  // namespace

TEST(RepairFindings, ReportAndFindingLinesReadBackAsWritten) {
  const TScanResult r = Result();
  for (const bool lines : {false, true}) {
    std::ostringstream text;
    if (lines)
      WriteJsonLines(r, true, text);
    else
      WriteJsonReport(r, true, text);
    // Both formats go through the same call with no hint of which one it is, so the parser has to
    // tell them apart from the text.
    const auto found = ParseFindings(text.str(), "f.json");
    ASSERT_EQ(found.size(), 3u) << text.str();
    ExpectSame(found[0].Fields, r.Categories[0].Findings[0]);
    ExpectSame(found[1].Fields, r.Categories[0].Findings[1]);
    ExpectSame(found[2].Fields, r.Categories[1].Findings[0]);
    EXPECT_EQ(found[2].Source, lines ? "f.json:3" : "f.json: finding 1 of stFileExtensions");
  }
}

TEST(RepairFindings, EventLinesGiveTheirFindingsOnly) {
  // The text also holds an empty line and a line ending in CRLF, and neither may break the parse.
  const std::string text =
      "{\"event\":\"begin\",\"category\":\"stFileExtensions\"}\n\n"
      "{\"event\":\"found\",\"category\":\"stFileExtensions\",\"root\":\"HKCR\",\"key\":\"\\\\.x\",\"value\":\"\","
      "\"error\":\"etKeyDelete\"}\r\n"
      "{\"event\":\"end\",\"category\":\"stFileExtensions\"}\n";
  const auto found = ParseFindings(text, "events.jsonl");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Fields.Key, "\\.x");
  EXPECT_EQ(found[0].Source, "events.jsonl:3");
}

TEST(RepairFindings, BadFindingsNameFileLineAndWhat) {
  // Valid on its own, so in the first case below only the second line can be the cause of the
  // error, and its number shows that lines are counted from 1.
  const std::string good = R"({"category":"stFileExtensions","root":"HKCR","key":"\\.x","error":"etKeyDelete"})";
  const struct {
    std::string Text;
    std::string Message;
  } cases[] = {
      {good + "\n{not json", "f:2: not a JSON object"},
      {R"({"category":"stNope","root":"HKCR","key":"\\.x","error":"etKeyDelete"})", "f:1: unknown category 'stNope'"},
      {R"({"category":"stFileExtensions","root":"HKEY_NOWHERE","key":"\\.x","error":"etKeyDelete"})",
       "f:1: unknown root key"},
      {R"({"category":"stFileExtensions","root":"HKCR","error":"etKeyDelete"})", "f:1: no \"key\""},
      {R"({"category":"stFileExtensions","root":"HKCR","key":7,"error":"etKeyDelete"})",
       "f:1: \"key\" is not a string"},
      {R"({"category":"stFileExtensions","root":"HKCR","key":"\\.x","error":"etEverything"})",
       "f:1: unknown error type"},
      {R"({"category":"stFileExtensions","root":"HKCR","key":"\\.x","error":"etKeyDelete","excluded":"no"})",
       "f:1: \"excluded\""},
      {"[1,2]", "f:1: a finding is a JSON object"},
      {R"({"categories":[{"category":"stCustomControls"}]})", "f: category stCustomControls has no \"findings\""},
      {R"({"categories":[{"category":"stCustomControls","findings":[{"root":"HKCR"}]}]})",
       "f: finding 1 of stCustomControls: no \"category\""},
  };
  for (const auto& c : cases) {
    try {
      ParseFindings(c.Text, "f");
      // This records the failure without ending the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const platform::EInputError& e) {
      // The expected message is only a part of the whole text, so the wording around it may change
      // freely.
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what() << "\nfor " << c.Text;
    }
  }
}
