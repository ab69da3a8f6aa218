// Speed of the registry file component on real-sized data: export and import of a registry of about 30,000
// keys and 70,000 values, and the compare of two exports of about 20 MB that differ in a few hundred places.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "inputs/profile/ProfileJson.h"
#include "platform/Machine.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "platform/system/SystemProfile.h"
#include "platform/text/StringList.h"
#include "regfiles/IORegistryEx.h"

namespace {

using platform::TStringList;

// A tree shaped like a SYSTEM hive: services with a few levels of subkeys, mixed value kinds.
void FillRegistry(platform::TRegistryStore& store, int keys, int values) {
  // The fixed seed gives the same tree in every run, so timings can be compared.
  std::mt19937 rng(7);
  std::vector<platform::TRegKeyNode*> made;
  platform::TRegKeyNode* base = store.CreateFullName("HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001");
  made.push_back(base);
  // The base key is already in the list, so it counts as one of the keys asked for.
  while (static_cast<int>(made.size()) < keys) {
    // New keys hang mostly below recent ones, giving depth, and sometimes below the base, giving breadth.
    platform::TRegKeyNode* parent =
        rng() % 4 == 0 ? base : made[made.size() - 1 - rng() % std::min<size_t>(made.size(), 8)];
    // The running number keeps the names made here distinct, whichever parent they land under.
    made.push_back(parent->AddSubkey("Key" + std::to_string(made.size()) + (rng() % 2 ? "Parameters" : "Enum")));
  }
  for (int i = 0; i < values; ++i) {
    // Any key made above can be drawn, the base included, so some keys hold several values and
    // others none.
    platform::TRegKeyNode* key = made[rng() % made.size()];
    const std::string name = "Value" + std::to_string(i);
    // The four kinds take turns, so 70,000 values are 17,500 of each.
    switch (i % 4) {
      case 0:
        key->SetValue(name, platform::REG_SZ,
                      platform::StringRegData("C:\\Windows\\system32\\drivers\\file" + std::to_string(i) + ".sys"));
        break;
      case 1:
        key->SetValue(name, platform::REG_DWORD, platform::DwordRegData(rng()));
        break;
      case 2:
        // 8 to 63 bytes, all equal to the low byte of i.
        key->SetValue(name, platform::REG_BINARY, std::vector<uint8_t>(8 + rng() % 56, static_cast<uint8_t>(i)));
        break;
      default:
        key->SetValue(name, platform::REG_EXPAND_SZ,
                      platform::StringRegData("%SystemRoot%\\System32\\svc" + std::to_string(i) + ".dll"));
        break;
    }
  }
}

// The order of the members matters: Scope refers to Machine, so it is built after it and destroyed
// before it.
struct TBenchMachine {
  platform::TMachine Machine;
  platform::TScopedMachine Scope{Machine};
  TBenchMachine() { Machine.ApplyProfile(platform::DefaultSystemProfile()); }
};

// Size of the list as a text file, with two bytes for the line ending of each line.
size_t Bytes(const TStringList& list) {
  size_t n = 0;
  for (const auto& l : list) n += l.size() + 2;
  return n;
}

void BM_Export(benchmark::State& state) {
  TBenchMachine m;
  const int keys = static_cast<int>(state.range(0));
  // Keeps the ratio of values to keys the same at each size: 7,500 keys get 17,500 values and
  // 30,000 get 70,000.
  FillRegistry(m.Machine.Registry, keys, keys * 7 / 3);
  regfiles::TIORegistryEx io;
  io.SetExportDestination(regfiles::eiProperty);
  size_t lines = 0, bytes = 0;
  for (auto _ : state) {
    // Every round exports into an empty list, so the line and byte counts describe one export, not
    // the sum of several.
    io.RegistryData().Clear();
    if (!io.ExportRegistry("HKEY_LOCAL_MACHINE", "SYSTEM")) state.SkipWithError("export failed");
    lines = static_cast<size_t>(io.RegistryData().Count());
    bytes = Bytes(io.RegistryData());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Export)->Arg(7500)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_ExportToFile(benchmark::State& state) {
  TBenchMachine m;
  FillRegistry(m.Machine.Registry, 30000, 70000);
  regfiles::TIORegistryEx io;
  const std::string file = "regfiles-bench-export.reg";
  for (auto _ : state)
    if (!io.ExportRegistry("HKEY_LOCAL_MACHINE", "SYSTEM", file, true)) state.SkipWithError("export failed");
  // The rounds share one file name in the working directory, so one removal after the loop is
  // enough.
  std::remove(file.c_str());
}
BENCHMARK(BM_ExportToFile)->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state) {
  TBenchMachine m;
  const int keys = static_cast<int>(state.range(0));
  FillRegistry(m.Machine.Registry, keys, keys * 7 / 3);
  regfiles::TIORegistryEx io;
  io.SetExportDestination(regfiles::eiProperty);
  // Source and destination are the same property, so the import reads the very lines that the
  // export below leaves in RegistryData.
  io.SetImportSource(regfiles::eiProperty);
  io.ExportRegistry("HKEY_LOCAL_MACHINE", "SYSTEM");
  state.counters["lines"] = io.RegistryData().Count();
  for (auto _ : state) {
    // Emptying the registry is kept out of the time. It has to happen in each round, or later
    // rounds would import over keys that already exist.
    state.PauseTiming();
    m.Machine.Registry.Clear();
    state.ResumeTiming();
    io.ImportRegistry();
  }
}
BENCHMARK(BM_Import)->Arg(7500)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond);

// An export-shaped text of about mb megabytes, and a copy of it with a few hundred changes spread through it.
void MakeTexts(double mb, TStringList& newer, TStringList& older, int changes) {
  std::mt19937 rng(11);
  older.Add("REGEDIT4");
  size_t bytes = 0;
  // The size is steered by a flat estimate of 170 bytes per key, not by the text itself: 5 MB
  // gives 29,412 keys. The MB counter of the benchmark reports the real size.
  for (int k = 0; bytes < static_cast<size_t>(mb * 1e6); ++k) {
    older.Add("");
    // Seven subkeys to a service: k = 15 becomes Service2\Sub1.
    older.Add("[HKEY_LOCAL_MACHINE\\SYSTEM\\ControlSet001\\Services\\Service" + std::to_string(k / 7) + "\\Sub" +
              std::to_string(k % 7) + "]");
    // Each key gets 0 to 4 values, numbered downwards.
    for (int v = static_cast<int>(rng() % 5); v > 0; --v)
      older.Add("\"Value" + std::to_string(v) + "\"=\"C:\\Windows\\system32\\drivers\\file" + std::to_string(k) +
                ".sys\"");
    bytes += 170;
  }
  newer.Assign(older);
  // Walk from the end so that earlier positions stay valid: added values, changed values, new and removed keys.
  const int n = newer.Count();
  for (int c = 0; c < changes; ++c) {
    // With n = 1000 and 4 changes the positions are 999, 749, 499 and 249. n is the count before
    // the edits and must not be read again inside the loop.
    const int at = n - 1 - static_cast<int>((static_cast<long long>(c) * n) / changes);
    switch (c % 4) {
      case 0:
        newer.Insert(at + 1, "\"Added" + std::to_string(c) + "\"=dword:00000001");
        break;
      case 1:
        newer.SetStrings(at, newer[at] + "x");
        break;
      case 2:
        // Only a header line goes in, so values that followed at this place now stand below the
        // new key.
        newer.Insert(at + 1, "[HKEY_LOCAL_MACHINE\\SYSTEM\\New" + std::to_string(c) + "]");
        break;
      default:
        // Takes out whatever line stands here, be it a value, a key header or a blank line.
        newer.Delete(at);
        break;
    }
  }
}

void BM_Compare(benchmark::State& state) {
  TBenchMachine m;
  TStringList newer, older;
  // 400 changes make 100 of each of the four kinds. The texts are built before the loop, so only
  // the compare is timed.
  MakeTexts(static_cast<double>(state.range(0)), newer, older, 400);
  regfiles::TIORegistryEx io;
  for (auto _ : state)
    if (!io.CompareRegFiles(newer, older)) state.SkipWithError("compare failed");
  state.counters["lines"] = older.Count();
  state.counters["MB"] = static_cast<double>(Bytes(older)) / 1e6;
  // The lists are read after the loop and show the result of the last compare.
  state.counters["new"] = io.NewKeyList().Count();
  state.counters["deleted"] = io.DeletedKeyList().Count();
  state.counters["existing"] = io.ExistingKeyList().Count();
}
BENCHMARK(BM_Compare)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
