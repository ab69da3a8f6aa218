// The undo command: restore a backup into the loaded registry, then write it back where it came from.
#include "cli/UndoCommand.h"

#include <ostream>

#include "cli/Backup.h"
#include "cli/RepairTargets.h"
#include "cli/CommandLifetime.h"
#include "platform/Exception.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegistrationText.h"

namespace cli {

using namespace platform;

int RunUndo(const TUndoOptions& options, std::ostream& out, std::ostream& err) {
  TCommandOwned<TMachine> ownedMachine;
  TMachine& machine = *ownedMachine;
  TScopedMachine scope(machine);
  std::vector<THiveInfo> mounted;
  TBackup backup;
  try {
    mounted = LoadInputs(machine, options.Inputs);
    backup = ReadBackup(options.Backup);
  } catch (const Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return 2;
  }
  const THiveTargets targets(mounted);
  const std::vector<std::string> changes = BackupChanges(machine.Registry, backup);
  bool outsideHives = false;
  for (const auto& c : changes) outsideHives = outsideHives || targets.HiveOf(c) < 0;
  if (outsideHives && options.Out.empty()) {
    err << "regsweep: the backup holds keys that no hive file holds (from --reg or the sample system); "
           "name --out FILE to write the restored registry. Nothing was changed.\n";
    return 2;
  }
  if (changes.empty()) {
    out << "Nothing to restore: the registry already holds everything in " << options.Backup << "\n";
    return 0;
  }
  const TRestoreCount n = RestoreBackup(machine.Registry, backup, [](const std::string&) { return true; });
  int status = 0;
  for (size_t h = 0; h < targets.Hives().size(); ++h) {
    const auto mine = [&](const std::string& name) { return targets.HiveOf(name) == static_cast<int>(h); };
    bool touched = false;
    for (const auto& c : changes) touched = touched || mine(c);
    if (!touched) continue;
    const THiveInfo& hive = targets.Hives()[h];
    try {
      RewriteHive(hive, [&](TRegistryStore& copy) { RestoreBackup(copy, backup, mine); });
      out << "Written: " << hive.File << " (" << hive.FullName << ")\n";
    } catch (const Exception& e) {
      out << "Not restored: " << e.what() << "\n";
      status = 1;
    }
  }
  if (!options.Out.empty()) {
    try {
      WriteHostFile(options.Out, SaveRegistrationText(machine.Registry));
      out << "Written: " << options.Out << "\n";
    } catch (const Exception& e) {
      err << "regsweep: " << e.what() << '\n';
      return 2;
    }
  }
  out << "Restored " << n.Keys << (n.Keys == 1 ? " key" : " keys") << " and " << n.Values
      << (n.Values == 1 ? " value" : " values") << " from " << options.Backup << "\n";
  return status;
}

}  // namespace cli
