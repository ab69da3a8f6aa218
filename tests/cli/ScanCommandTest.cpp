// The scan command as a user runs it: inputs, event lines, abort, runs and exit status.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/InputOptions.h"
#include "cli/SampleCommand.h"
#include "cli/ScanCommand.h"

using namespace cli;

namespace {
// Turns event output into one JSON value per line. The parser throws on a line that is not a
// complete document, a blank one included, so stray text in the stream fails the calling test.
// Empty text gives an empty vector.
std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::string TempFile(const std::string& name, const std::string& content) {
  // The process id keeps test processes running at the same time apart. Within one process only
  // the name does, so two calls with the same name write the same file.
  const auto path = std::filesystem::temp_directory_path() / ("regsweep-cli-" + std::to_string(::getpid()) + name);
  // The stream is a temporary that closes at the end of this statement, so the content is on disk
  // before the path is returned. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}
}  // namespace

TEST(ScanCommand, SampleSystemRunsAllCategoriesInOrdinalOrder) {
  TScanOptionsCli o;
  o.Events = true;
  std::ostringstream out, err;
  // No inputs are set, so the scan runs on the embedded system.
  const TExitStatus rc = RunScan(o, out, err);
  EXPECT_EQ(err.str(), "");
  std::vector<std::string> begins;
  // Holds the category between its begin and its end and is empty outside them. A begin while it
  // is set, or an end for another name, breaks the rule that categories never nest or overlap.
  std::string open;
  for (const auto& j : Lines(out.str())) {
    const std::string e = j["event"];
    if (e == "begin") {
      EXPECT_EQ(open, "") << "begin inside " << open;
      open = j["category"];
      begins.push_back(open);
    } else if (e == "end") {
      EXPECT_EQ(j["category"], open);
      open.clear();
    } else if (e == "found") {
      // One finding is enough to require the Found status. The loop does not check the reverse.
      EXPECT_EQ(rc, TExitStatus::Found);
      // The fields must be present even when they have nothing to tell, so only their presence is
      // tested, not their values.
      for (const char* field : {"root", "key", "value", "data", "reason", "action", "error", "extra", "excluded"})
        EXPECT_TRUE(j.contains(field)) << field;
    }
  }
  // Stops the test here on a wrong count, since front and back must not be called on an empty
  // vector.
  ASSERT_EQ(begins.size(), 23u);
  EXPECT_EQ(begins.front(), "stRegistryIntegrity");
  EXPECT_EQ(begins.back(), "stMUICache");
}

TEST(ScanCommand, CategoriesInTheOrderGivenWithAbortAndRuns) {
  TScanOptionsCli o;
  o.Events = true;
  // The device driver category raises only its begin and end, so event 3 is the begin of the second category.
  o.Categories = {"stDeviceDrivers", "stARPCache", "stDeviceDrivers"};
  // Events count from 1 across the whole run: begin and end of the drivers are 1 and 2, the begin
  // of stARPCache is 3. The abort then takes the place of that category's end, and the third
  // category never begins.
  o.AbortAt = 3;
  std::ostringstream out, err;
  RunScan(o, out, err);
  std::vector<std::string> got;
  for (const auto& j : Lines(out.str()))
    if (j["event"] != "progress" && j["event"] != "found")
      got.push_back(j["event"].get<std::string>() + " " + j["category"].get<std::string>());
  EXPECT_EQ(got, (std::vector<std::string>{"begin stDeviceDrivers", "end stDeviceDrivers", "begin stARPCache",
                                           "abort stARPCache"}));

  // Zero means no abort. The three categories are still set and the repeated one is not merged, so
  // two runs give 3 x 2 = 6 begins.
  o.AbortAt = 0;
  o.Runs = 2;
  std::ostringstream out2;
  RunScan(o, out2, err);
  int begins = 0;
  for (const auto& j : Lines(out2.str())) begins += j["event"] == "begin";
  EXPECT_EQ(begins, 6);
}

TEST(ScanCommand, BadInputIsStatusTwoWithFileAndLine) {
  const std::string reg = TempFile("bad.reg", "REGEDIT4\n[HKLM\\A]\n\"v\"=dword:xyz\n");
  TScanOptionsCli o;
  o.Inputs = {{TInput::ikReg, reg}};
  std::ostringstream out, err;
  EXPECT_EQ(RunScan(o, out, err), TExitStatus::Failed);
  EXPECT_NE(err.str().find(reg + ":3: "), std::string::npos) << err.str();

  o.Inputs = {{TInput::ikReg, "/nonexistent/x.reg"}};
  std::ostringstream err2;
  EXPECT_EQ(RunScan(o, out, err2), TExitStatus::Failed);
  EXPECT_NE(err2.str().find("/nonexistent/x.reg"), std::string::npos);

  // With the inputs gone, the unknown category name is the only thing left that can fail the scan.
  o.Inputs.clear();
  o.Categories = {"stNoSuchThing"};
  std::ostringstream err3;
  EXPECT_EQ(RunScan(o, out, err3), TExitStatus::Failed);
  EXPECT_NE(err3.str().find("stNoSuchThing"), std::string::npos);
  std::filesystem::remove(reg);
}

TEST(ScanCommand, InputsKeepTheirCommandLineOrder) {
  CLI::App app;
  CLI::App* scan = app.add_subcommand("scan");
  std::vector<TInput> in;
  // The vector is filled while the command line is parsed, so it has to outlive the parse call.
  AddInputOptions(*scan, in);
  bool events = false;
  scan->add_flag("--events", events);
  // The false says that the text does not begin with a program name. Both spellings of an option,
  // with an equals sign and with a space, are mixed, and a flag stands between two inputs to show
  // that it does not disturb their order.
  app.parse("scan --files f.txt --reg=a.reg --events --reg b.reg --profile p.json --drive C=/mnt", false);
  EXPECT_TRUE(events);
  ASSERT_EQ(in.size(), 5u);
  EXPECT_EQ(in[0].Kind, TInput::ikFiles);
  EXPECT_EQ(in[1].Value, "a.reg");
  EXPECT_EQ(in[2].Value, "b.reg");
  EXPECT_EQ(in[3].Kind, TInput::ikProfile);
  EXPECT_EQ(in[4].Value, "C=/mnt");
}

TEST(SampleCommand, WrittenFilesScanLikeTheEmbeddedSystem) {
  const auto dir = std::filesystem::temp_directory_path() / ("regsweep-sample-" + std::to_string(::getpid()));
  std::ostringstream out, err;
  // Both the existence checks and the second scan need the written files, so a failure ends the
  // test here.
  ASSERT_EQ(RunSample(dir.string(), out, err), TExitStatus::Success) << err.str();
  TScanOptionsCli embedded, files;
  embedded.Format = files.Format = "json";
  files.Inputs = {{TInput::ikReg, (dir / "registry.reg").string()},
                  {TInput::ikFiles, (dir / "files.txt").string()},
                  {TInput::ikProfile, (dir / "profile.json").string()}};
  files.Excludes = (dir / "excludes.bin").string();
  files.Database = (dir / "database.bin").string();
  // The readable forms are written beside the binary ones but are not scanned, so only their
  // existence is checked.
  for (const char* name : {"excludes.txt", "database.xml"}) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  std::ostringstream a, b;
  const TExitStatus rcA = RunScan(embedded, a, err);
  const TExitStatus rcB = RunScan(files, b, err);
  EXPECT_EQ(rcA, rcB);
  auto ja = nlohmann::json::parse(a.str()), jb = nlohmann::json::parse(b.str());
  // Every finding names the inputs it came from, which differ; the rest is the same.
  for (auto* j : {&ja, &jb})
    for (auto& c : (*j)["categories"])
      for (auto& f : c["findings"]) {
        EXPECT_TRUE(f.contains("inputs"));
        f.erase("inputs");
      }
  EXPECT_EQ(ja["categories"], jb["categories"]);
  // The raw reports still hold the inputs. Were the file options ignored, both scans would use the
  // embedded system and this would fail although the categories matched.
  EXPECT_NE(a.str(), b.str());
  std::filesystem::remove_all(dir);
}

TEST(ScanCommand, MissingOrDamagedResourceFilesAreInputErrors) {
  // The second hex escape ends before the n, which is no hex digit. A following letter from a to f
  // would become part of the escape.
  const std::string garbage = TempFile("garbage.bin", "\x01\x02not a zlib stream at all");
  // A file that cannot be opened and one that cannot be unpacked must end alike: status Failed and
  // the path in the message.
  for (const std::string& bad : {std::string("/nonexistent/db.bin"), garbage}) {
    TScanOptionsCli o;
    o.Database = bad;
    std::ostringstream out, err;
    EXPECT_EQ(RunScan(o, out, err), TExitStatus::Failed) << bad;
    EXPECT_NE(err.str().find(bad), std::string::npos) << err.str();
  }
  std::filesystem::remove(garbage);
}

// Without a file tree every file is judged missing: the scan says so on the standard error, in the text
// report and in the JSON report, and each finding carries it for a later repair. With one, none of that.
TEST(ScanCommand, AScanWithoutAFileTreeSaysSoEverywhere) {
  // Backslashes are escaped twice, for C++ and for the reg format: four here are two in the file
  // and one in the value, C:\Gone\gone.exe.
  const std::string reg =
      TempFile("nofiles.reg",
               "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\n"
               "\"Gone\"=\"C:\\\\Gone\\\\gone.exe\"\n");
  // The tree lists only the Windows folder, so the program is missing in both rounds. The status
  // is Found each time, and only the warnings and the fileTree marks may differ.
  const std::string files = TempFile("some.txt", "C:\\Windows\\\n");
  for (const bool tree : {false, true}) {
    TScanOptionsCli o;
    o.Inputs = {{TInput::ikReg, reg}};
    if (tree) o.Inputs.push_back({TInput::ikFiles, files});
    o.Categories = {"stStartupPrograms"};
    o.Progress = false;
    std::ostringstream text, json, err;
    EXPECT_EQ(RunScan(o, text, err), TExitStatus::Found);
    // Comparing with the negated flag checks both directions: the warning must be there without a
    // tree and must be absent with one.
    EXPECT_EQ(err.str().find("no file tree was given") != std::string::npos, !tree) << err.str();
    EXPECT_EQ(text.str().find("Warning: no file tree was given") != std::string::npos, !tree) << text.str();
    o.Format = "json";
    EXPECT_EQ(RunScan(o, json, err), TExitStatus::Found);
    const auto doc = nlohmann::json::parse(json.str());
    EXPECT_EQ(doc["fileTree"], tree);
    EXPECT_EQ(doc["warnings"].size(), tree ? 0u : 1u);
    ASSERT_EQ(doc["registry"].size(), 1u);
    EXPECT_EQ(doc["registry"][0]["file"], reg);
    // A SHA-256 digest has 32 bytes, which is 64 hex digits.
    EXPECT_EQ(doc["registry"][0]["sha256"].get<std::string>().size(), 64u);
    const auto& f = doc["categories"][0]["findings"][0];
    EXPECT_EQ(f["fileTree"], tree);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(f["fingerprint"].get<std::string>().rfind("value:", 0), 0u);
  }
}
