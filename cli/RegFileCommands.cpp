// Export, compare and dump commands over TIORegistryEx and the registry snapshot format.
#include "cli/RegFileCommands.h"

#include <ostream>

#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistrationText.h"
#include "regfiles/IORegistryEx.h"

namespace cli {

int RunExport(const TExportOptions& options, std::ostream& out, std::ostream& err) {
  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  try {
    LoadInputs(machine, options.Inputs);
    regfiles::TIORegistryEx io;
    if (options.Out.empty()) io.SetExportDestination(regfiles::eiProperty);
    const bool ok = options.Value.empty()
                        ? io.ExportRegistry(options.Root, options.Key, options.Out, !options.NoSubkeys)
                        : io.ExportRegistry(options.Root, options.Key, options.Value, options.Out, false);
    if (!ok) {
      err << "regsweep: " << options.Root << "\\" << options.Key << ": no such key, or the export could not be written\n";
      return 2;
    }
    if (options.Out.empty()) out << io.RegistryData().Text();
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return 2;
  }
  return 0;
}

int RunCompare(const std::string& newer, const std::string& older, std::ostream& out, std::ostream& err) {
  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  try {
    platform::TStringList a, b;
    a.LoadFromFile(newer);
    b.LoadFromFile(older);
    regfiles::TIORegistryEx io;
    if (!io.CompareRegFiles(a, b)) {
      err << "regsweep: the compare of " << newer << " and " << older << " stopped\n";
      return 2;
    }
    int changes = 0;
    for (const platform::TStringList* list : {&io.NewKeyList(), &io.DeletedKeyList(), &io.ExistingKeyList()}) {
      for (const auto& line : list->Items()) out << line << '\n';
      changes += list->Count();
    }
    return changes > 3 ? 1 : 0;  // each list starts with its header line
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return 2;
  }
}

int RunDump(const std::vector<TInput>& inputs, const std::string& outFile, std::ostream& out, std::ostream& err) {
  platform::TMachine machine;
  platform::TScopedMachine scope(machine);
  try {
    LoadInputs(machine, inputs);
    const std::string text = platform::SaveRegistrationText(machine.Registry);
    if (outFile.empty()) out << text;
    else platform::WriteHostFile(outFile, text);
  } catch (const platform::Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace cli
