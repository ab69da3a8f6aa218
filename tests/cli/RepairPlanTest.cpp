// What a repair will remove: keys by the names the store keeps them under, each once, and findings that
// cannot be repaired with their reasons.
#include <gtest/gtest.h>

#include "cli/FindingFingerprint.h"
#include "cli/RepairPlan.h"
#include "cli/RepairTargets.h"
#include "inputs/hives/BootLinks.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"

using namespace cli;
using namespace platform;

namespace {

// A machine as hives give it: a control set behind CurrentControlSet, classes in both halves of the merged view.
void Load(TRegistryStore& s) {
  // .both is in the user's and the machine's classes with different data, while .machine is on the
  // machine's side alone, so a test can tell a merged key from a one-sided one. Run holds A, B and
  // C in that order, which fixes their places at 0, 1 and 2.
  LoadRegistrationText(s, R"(Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\SYSTEM\Select]
"Current"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\ControlSet001\Services\Gone]
"ImagePath"="gone.sys"
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.both]
@="machine"
"Shared"="machine"
[HKEY_LOCAL_MACHINE\SOFTWARE\Classes\.machine]
[HKEY_CURRENT_USER\Software\Classes\.both]
@="user"
"Shared"="user"
[HKEY_CURRENT_USER\Software\Run]
"A"="a"
"B"="b"
"C"="c"
[HKEY_CURRENT_USER\Software\Run\Sub]
"D"="d"
)",
                       "plan.reg");
  // This has to follow the load, because the Select key that says which control set is current
  // comes from the text above.
  ApplyBootLinks(s);
  // The link sits one level below Linked, so deleting Linked would take a link along with it.
  s.MakeLink("HKEY_CURRENT_USER\\Software\\Linked\\To", "HKEY_LOCAL_MACHINE\\SOFTWARE");
}

// The key starts with a backslash and is relative to the root; an empty value goes with findings
// about a whole key. The fingerprint stays unset, so a plan accepts the result only under Force
// unless a test fills it in.
TRequestedFinding F(const std::string& root, const std::string& key, const std::string& error,
                    const std::string& value = "") {
  TRequestedFinding r;
  r.Fields.Category = "stWindowsServices";
  r.Fields.Root = root;
  r.Fields.Key = key;
  r.Fields.Value = value;
  r.Fields.Error = error;
  r.Source = "test";
  return r;
}

// A planned finding holds indexes into the plan's shared list of removals, so several findings can
// point at one entry. This turns them into text, in the finding's own order.
std::vector<std::string> Names(const TRepairPlan& plan, const TPlannedFinding& p) {
  std::vector<std::string> out;
  for (size_t i : p.Removals) {
    const TRemoval& r = plan.Removals[i];
    // A whole key gives just its name, while a value adds its name and place, as in
    // "HKEY_CURRENT_USER\Software\Run : B @1".
    out.push_back(r.WholeKey ? r.FullName : r.FullName + " : " + r.ValueName + " @" + std::to_string(r.Place));
  }
  return out;
}

// These findings carry no fingerprint, as hand-written ones: forced, they are checked as the store is now.
TPlanRules Forced(std::function<bool(const TFindingFields&)> excluded = {}) {
  TPlanRules r;
  r.Force = true;
  // By default this is an empty std::function, which throws if called, so the planner has to test
  // it before use.
  r.Excluded = std::move(excluded);
  return r;
}
// It excludes nothing, but it does set Force, which the findings without fingerprints need.
const TPlanRules kNever = Forced();

}  // namespace

// Findings name keys through links and merged views, and the plan must translate them to the
// places that hold the data. Store and hive list are separate arguments; with no hives given, no
// mount point can block a removal.
TEST(RepairPlan, KeysAreNamedWhereTheStoreKeepsThem) {
  TRegistryStore s;
  Load(s);
  const THiveTargets noHives({});
  const TRepairPlan plan =
      PlanRepair(s,
                 {F("HKEY_LOCAL_MACHINE", "\\SYSTEM\\CurrentControlSet\\Services\\Gone", "etKeyDelete"),
                  F("HKEY_CLASSES_ROOT", "\\.both", "etKeyDelete"), F("HKEY_CLASSES_ROOT", "\\.machine", "etKeyDelete"),
                  F("HKEY_CLASSES_ROOT", "\\.both", "etValueNameDelete", "shared")},
                 noHives, kNever);
  // Planned findings keep the order of the request, so the indexes below match the list passed in.
  ASSERT_EQ(plan.Findings.size(), 4u);
  for (const auto& p : plan.Findings) EXPECT_EQ(p.Problem, "");
  // Select says Current is 1, so CurrentControlSet becomes ControlSet001.
  EXPECT_EQ(Names(plan, plan.Findings[0]),
            std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Services\\Gone"});
  // A merged key goes on both sides, or the machine's copy would show through.
  EXPECT_EQ(Names(plan, plan.Findings[1]), (std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Classes\\.both",
                                                                     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.both"}));
  // Only the machine has .machine, so one removal is enough and no user key is invented.
  EXPECT_EQ(Names(plan, plan.Findings[2]), std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.machine"});
  // The value is inside keys removed whole, so it needs nothing of its own.
  EXPECT_EQ(Names(plan, plan.Findings[3]), Names(plan, plan.Findings[1]));
  // One for the service, two for .both and one for .machine make four; the value finding adds
  // none.
  EXPECT_EQ(plan.Removals.size(), 4u);
}

// Five requests come down to three removals, through repeated names and a value inside a key that
// goes whole.
TEST(RepairPlan, EachRemovalOnceWithTheValuesPlace) {
  TRegistryStore s;
  Load(s);
  const TRepairPlan plan = PlanRepair(
      s,
      {F("HKCU", "\\Software\\Run", "etValueNameDelete", "b"), F("HKCU", "\\Software\\Run", "etValueNameDelete", "C"),
       F("HKCU", "\\Software\\Run", "etValueNameDelete", "B"), F("HKCU", "\\Software\\Run\\Sub", "etKeyDelete"),
       F("HKCU", "\\Software\\Run\\Sub", "etValueNameDelete", "D")},
      THiveTargets({}), kNever);
  // Asked for as "b", the value is reported as "B", the spelling in the store, and place 1 counts
  // from zero.
  EXPECT_EQ(Names(plan, plan.Findings[0]), std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Run : B @1"});
  EXPECT_EQ(Names(plan, plan.Findings[1]), std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Run : C @2"});
  // Indexes are compared here, not names, which proves that "b" and "B" share one entry rather
  // than two equal ones.
  EXPECT_EQ(plan.Findings[2].Removals, plan.Findings[0].Removals);
  // D lies in Sub, which the finding before it removes whole, so it points at that key's removal.
  EXPECT_EQ(plan.Findings[4].Removals, plan.Findings[3].Removals);
  EXPECT_EQ(plan.Removals.size(), 3u);
}

TEST(RepairPlan, FindingsThatAreNotRepairedSayWhy) {
  TRegistryStore s;
  Load(s);
  std::vector<THiveInfo> hives(1);
  // The hive is mounted below ControlSet001, not at it: removing the parent would take the mount
  // point too.
  hives[0].FullName = "HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Services";
  hives[0].File = "services.hive";
  // Each text is only a part of the expected message, so the planner may add details such as names
  // around it.
  const struct {
    TRequestedFinding Finding;
    std::string Problem;
  } cases[] = {
      {F("HKCU", "\\Software\\Nope", "etKeyDelete"), "no such key"},
      {F("HKCU", "\\Software\\Run", "etValueNameDelete", "Z"), "no such value"},
      {F("HKCU", "\\", "etKeyDelete"), "a root key is never removed"},
      {F("HKCU", "\\Software\\Linked", "etKeyDelete"), "the key holds a link to another key"},
      {F("HKLM", "\\SYSTEM\\ControlSet001", "etKeyDelete"), "a registry hive is mounted at"},
      {F("HKCU", "\\Software\\Run", "etShortcutsDelete"), "shortcut files"},
  };
  // Copied in table order, so that index i means the same case in the plan.
  std::vector<TRequestedFinding> findings;
  for (const auto& c : cases) findings.push_back(c.Finding);
  const TRepairPlan plan = PlanRepair(s, findings, THiveTargets(hives), kNever);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NE(plan.Findings[i].Problem.find(cases[i].Problem), std::string::npos)
        << cases[i].Finding.Fields.Key << ": " << plan.Findings[i].Problem;
    // A refused finding must not leave a removal behind that a later step would carry out.
    EXPECT_TRUE(plan.Findings[i].Removals.empty());
  }
  EXPECT_TRUE(plan.Removals.empty());
}

// Kept by choice, not failures: what the exclusion list covers (as the scan said, or as the list says now)
// and what the scan did not propose to delete.
TEST(RepairPlan, FindingsKeptByChoiceAreNotProblems) {
  TRegistryStore s;
  Load(s);
  std::vector<TRequestedFinding> findings = {F("HKCU", "\\Software\\Run", "etKeyDelete"),
                                             F("HKCU", "\\Software\\Run\\Sub", "etKeyDelete"),
                                             F("HKCU", "\\Software\\Run", "etValueNameDelete", "A")};
  // The scan's own mark is enough: the callback below matches only Sub, not this key.
  findings[0].Fields.Excluded = true;
  findings[2].Fields.Action = "atReplaceAs";
  // The callback stands for the list as it is now, and covers a finding the scan had not marked.
  const TRepairPlan plan = PlanRepair(s, findings, THiveTargets({}),
                                      Forced([](const TFindingFields& f) { return f.Key == "\\Software\\Run\\Sub"; }));
  EXPECT_EQ(plan.Findings[0].Kept, "the exclusion list covers it");
  EXPECT_EQ(plan.Findings[1].Kept, "the exclusion list covers it");
  EXPECT_NE(plan.Findings[2].Kept.find("atReplaceAs, not a deletion"), std::string::npos);
  for (const auto& p : plan.Findings) EXPECT_EQ(p.Problem, "");
  EXPECT_TRUE(plan.Removals.empty());
}

// What the scan saw decides: the entry as fingerprinted is removed, one changed since is not, one gone is
// nothing to do, and without --force an unfingerprinted finding is refused; a finding about a file from a
// scan without a file tree needs --files-are-missing.
TEST(RepairPlan, FingerprintsAndTheFileTreeDecide) {
  TRegistryStore s;
  Load(s);
  // The fingerprint is taken from the store at the moment of the call, so every use has to come
  // before the edits to Run below. The finding is passed by value, which leaves the caller's copy
  // alone.
  const auto fingerprinted = [&](TRequestedFinding r, int fileTree = 1) {
    r.Fields.Fingerprint = FindingFingerprint(s, r.Fields);
    r.Fields.FileTree = fileTree;
    return r;
  };
  TRequestedFinding changed = fingerprinted(F("HKCU", "\\Software\\Run", "etValueNameDelete", "B"));
  TRequestedFinding gone = fingerprinted(F("HKCU", "\\Software\\Run", "etValueNameDelete", "C"));
  TRequestedFinding fileFinding = fingerprinted(F("HKCU", "\\Software\\Run", "etValueNameDelete", "A"), 0);
  fileFinding.Fields.Reason = "rtMissingFileOrFolder";
  TRequestedFinding registryOnly = fingerprinted(F("HKCU", "\\Software\\Run\\Sub", "etKeyDelete"), 0);
  registryOnly.Fields.Reason = "rtNoData";
  const TRequestedFinding same = fingerprinted(F("HKCU", "\\Software\\Run", "etValueNameDelete", "B"));
  // Only the data of B changes; its name stays, so just the fingerprint can show the difference.
  s.FindFullName("HKEY_CURRENT_USER\\Software\\Run")->SetValue("B", REG_SZ, std::vector<uint8_t>{'x', 0});
  s.FindFullName("HKEY_CURRENT_USER\\Software\\Run")->DeleteValue("C");
  const std::vector<TRequestedFinding> findings = {
      changed, gone, fileFinding, registryOnly, same, F("HKCU", "\\Software\\Run", "etValueNameDelete", "A")};
  // The default rules have neither Force nor FilesAreMissing, so this is the strict pass.
  TPlanRules rules;
  TRepairPlan plan = PlanRepair(s, findings, THiveTargets({}), rules);
  EXPECT_NE(plan.Findings[0].Problem.find("changed since the scan"), std::string::npos) << plan.Findings[0].Problem;
  // With a fingerprint, a missing value counts as done; without one, as for Z in the test above,
  // it is a problem.
  EXPECT_TRUE(plan.Findings[1].AlreadyGone);
  EXPECT_EQ(plan.Findings[1].Problem, "");
  EXPECT_NE(plan.Findings[2].Problem.find("no file tree"), std::string::npos);
  // This one also comes from a scan with no file tree, but its reason does not depend on files, so
  // it passes.
  EXPECT_EQ(plan.Findings[3].Problem, "");
  EXPECT_EQ(Names(plan, plan.Findings[3]), std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Run\\Sub"});
  // It was fingerprinted before B was rewritten, just like the first finding, so it meets the same
  // refusal.
  EXPECT_NE(plan.Findings[4].Problem.find("changed since the scan"), std::string::npos);
  EXPECT_NE(plan.Findings[5].Problem.find("no fingerprint"), std::string::npos);

  // The same findings are planned again with both permissions, to see which refusals they lift.
  rules.FilesAreMissing = true;
  rules.Force = true;
  plan = PlanRepair(s, findings, THiveTargets({}), rules);
  EXPECT_EQ(plan.Findings[2].Problem, "");
  EXPECT_EQ(plan.Findings[5].Problem, "");
  // Force makes up for a missing fingerprint, but never overrides one that no longer matches.
  EXPECT_NE(plan.Findings[0].Problem.find("changed since the scan"), std::string::npos) << "--force checks each";
}
