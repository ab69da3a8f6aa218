// Export, compare and dump commands over TIORegistryEx and the registry snapshot format.
#include "cli/RegFileCommands.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/CommandLifetime.h"
#include "cli/RepairPaths.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/ChunkedWriter.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistryStore.h"
#include "regfiles/IORegistryEx.h"

namespace cli {

namespace {
// The list's text (every line followed by CR LF) written a chunk at a time, so that a large export's
// text is never built whole.
void WriteText(const platform::TStringList& lines, std::ostream& out) {
  platform::TChunkedWriter chunks(out);
  std::string block;
  block.reserve(platform::TChunkedWriter::kChunkSize);
  for (const std::string_view line : lines.Views(false).Lines) {
    block += line;
    block += "\r\n";
    if (chunks.Offer(block)) block.clear();
  }
  chunks.Offer(block, true);
}
// A text written over an input would replace the registry it was read from (a hive by its text): every name
// of an input, a hive mounted from it or another file read is refused before anything is written.
void RefuseOverInputs(const std::string& dest, const std::string& what, const std::vector<TInput>& inputs,
                      const std::vector<platform::THiveInfo>& mounted, const std::vector<std::string>& others = {}) {
  if (dest.empty()) return;
  std::vector<TGuardedFile> guarded = InputFiles(inputs, others);
  for (auto& h : HiveFiles(mounted)) guarded.push_back(std::move(h));
  RefuseOverwrite(dest, what, guarded);
}

}  // namespace

TExitStatus RunExport(const TExportOptions& options, std::ostream& out, std::ostream& err) {
  TCommandOwned<platform::TMachine> ownedMachine;
  platform::TMachine& machine = *ownedMachine;
  platform::TScopedMachine scope(machine);
  try {
    RefuseOverInputs(options.Out, "--out", options.Inputs, LoadInputs(machine, options.Inputs));
    TCommandOwned<regfiles::TIORegistryEx> owned;
    regfiles::TIORegistryEx& io = *owned;
    if (options.Out.empty()) io.SetExportDestination(regfiles::eiProperty);
    // A key's export to the standard output is written as it is made, not kept whole first.
    const bool streamed = options.Out.empty() && options.Value.empty();
    const bool ok = streamed ? io.ExportRegistryTo(out, options.Root, options.Key, !options.NoSubkeys)
                    : options.Value.empty()
                        ? io.ExportRegistry(options.Root, options.Key, options.Out, !options.NoSubkeys)
                        : io.ExportRegistry(options.Root, options.Key, options.Value, options.Out, false);
    if (!ok) {
      err << "regsweep: " << io.LastError() << '\n';
      return TExitStatus::Failed;
    }
    if (options.Out.empty() && !streamed) WriteText(io.RegistryData(), out);
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  return TExitStatus::Success;
}

TExitStatus RunCompare(const std::string& newer, const std::string& older, bool json, std::ostream& out,
                       std::ostream& err) {
  TCommandOwned<platform::TMachine> ownedMachine;
  platform::TMachine& machine = *ownedMachine;
  platform::TScopedMachine scope(machine);
  try {
    TCommandOwned<platform::TStringList> a, b;
    a->LoadFromFile(newer);
    b->LoadFromFile(older);
    TCommandOwned<regfiles::TIORegistryEx> owned;
    regfiles::TIORegistryEx& io = *owned;
    if (!io.CompareRegFiles(*a, *b)) {
      err << "regsweep: the compare of " << newer << " and " << older << " stopped: " << io.LastError() << '\n';
      return TExitStatus::Failed;
    }
    const struct {
      const char* Name;
      const platform::TStringList* List;
    } lists[] = {{"new", &io.NewKeyList()}, {"deleted", &io.DeletedKeyList()}, {"existing", &io.ExistingKeyList()}};
    int lines = 0;
    nlohmann::ordered_json doc;
    for (const auto& l : lists) {
      lines += l.List->Count();
      if (json) {
        doc[l.Name] = l.List->Items();
        continue;
      }
      out << "== " << l.Name << " keys\n";
      for (const auto& line : l.List->Items()) out << line << '\n';
    }
    // The texts are in the system code page and may hold bytes that are no UTF-8; they are shown replaced
    // rather than refused.
    if (json) out << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return lines > 3 ? TExitStatus::Found : TExitStatus::Success;  // each list starts with its header line
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
}

TExitStatus RunImport(const std::vector<TInput>& inputs, const std::string& file, const std::string& dumpFile,
                      std::ostream& err) {
  TCommandOwned<platform::TMachine> ownedMachine;
  platform::TMachine& machine = *ownedMachine;
  platform::TScopedMachine scope(machine);
  try {
    RefuseOverInputs(dumpFile, "--dump", inputs, LoadInputs(machine, inputs), {file});
    regfiles::TIORegistryEx io;
    // The component has shown its file-not-found message.
    if (!io.ImportRegistry(file, false)) return TExitStatus::Failed;
    platform::WriteHostFile(dumpFile, platform::SaveRegistrationText(machine.Registry));
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  return TExitStatus::Success;
}

TExitStatus RunDump(const std::vector<TInput>& inputs, const std::string& root, const std::string& outFile,
                    std::ostream& out, std::ostream& err) {
  const platform::HKEY onlyRoot = root.empty() ? 0 : platform::RootKeyFromName(root);
  if (!root.empty() && onlyRoot == 0) {
    err << "regsweep: unknown root key '" << root << "' (HKEY_LOCAL_MACHINE, HKLM, HKEY_CURRENT_USER, ...)\n";
    return TExitStatus::Failed;
  }
  TCommandOwned<platform::TMachine> ownedMachine;
  platform::TMachine& machine = *ownedMachine;
  platform::TScopedMachine scope(machine);
  try {
    RefuseOverInputs(outFile, "--out", inputs, LoadInputs(machine, inputs));
    // To the standard output the text goes as it is made; a file is replaced whole or not at all.
    if (outFile.empty())
      platform::SaveRegistrationText(machine.Registry, onlyRoot, out);
    else
      platform::WriteHostFile(outFile, platform::SaveRegistrationText(machine.Registry, onlyRoot));
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  return TExitStatus::Success;
}

}  // namespace cli
