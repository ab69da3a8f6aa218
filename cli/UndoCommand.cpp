// The undo command: match the backup's hives to the inputs, lock and read them, work out each one's bytes
// (the original, or the current with what the fix removed put back), keep the undo's own backup when asked,
// then put them in place; keys no hive holds are restored from the backup's text into --out.
#include "cli/UndoCommand.h"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <ostream>

#include "cli/Backup.h"
#include "cli/BackupFolder.h"
#include "cli/CommandLifetime.h"
#include "cli/HiveAccess.h"
#include "cli/HiveEdits.h"
#include "cli/RepairPaths.h"
#include "cli/RepairTargets.h"
#include "inputs/hives/HiveDirty.h"
#include "inputs/regtext/RegistrationText.h"
#include "platform/Exception.h"
#include "platform/io/FileIdentity.h"
#include "platform/io/FileReplace.h"
#include "platform/io/FileSnapshot.h"
#include "platform/io/HostFiles.h"
#include "platform/io/ScratchCleanup.h"
#include "platform/io/ScratchFile.h"
#include "platform/io/Sha256.h"
#include "platform/text/Text.h"

namespace cli {

using namespace platform;

namespace {

// The work for one hive of the backup. Saved points into the manifest and Hive into the list of
// THiveTargets, so both must stay alive and unchanged while the jobs are used. A set Problem takes
// the hive out of the writing step; empty NewBytes without a Problem means the file is left alone.
struct TUndoJob {
  const TBackupHive* Saved = nullptr;
  const THiveInfo* Hive = nullptr;
  TFileSnapshot Snapshot;
  std::string NewBytes;  // empty: nothing to write
  std::string Note;      // what happened, for the report
  std::string Problem;   // why it was not restored
  std::vector<std::pair<THiveRemoval, std::string>> Conflicts;
  size_t Keys = 0, Values = 0;
};

// The path in a removal is relative to the mount point and empty for the mount's own key. With
// mount HKLM\SYS, path A\B and value V, the text is: value "V" of HKLM\SYS\A\B.
std::string Entry(const TUndoJob& j, const THiveRemoval& r) {
  const std::string key = j.Saved->Mount + (r.Path.empty() ? "" : "\\" + r.Path);
  return r.WholeKey ? "key " + key : "value \"" + r.Value + "\" of " + key;
}

// lstat looks at the name itself and does not follow a link, so a link whose target is gone still
// counts as existing.
bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

// Failed is returned before any hive is replaced, except when writing --out fails at the very end.
// Found means that the command ran through but something could not be put back.
TExitStatus RunUndo(const TUndoOptions& options, std::ostream& out, std::ostream& err) {
  if (options.Force && options.OwnBackup.empty()) {
    err << "regsweep: undo --force replaces entries set since the fix: name --backup DIR, a new folder to keep "
           "the hives as they are now\n";
    return TExitStatus::Failed;
  }
  TCommandOwned<TMachine> ownedMachine;
  TMachine& machine = *ownedMachine;
  TScopedMachine scope(machine);
  std::vector<THiveInfo> mounted;
  TBackup text;
  TBackupManifest manifest;
  const bool folder = IsBackupFolder(options.Backup);
  std::vector<TUndoJob> jobs;
  // These are optional because they can only be built inside the try block, after the inputs are
  // loaded, yet are needed after it.
  std::optional<THiveTargets> targetsHolder;
  std::optional<TLoadedImage> image;
  std::optional<THiveAccess> accessHolder;
  try {
    // This collects the files that no output may overwrite. The backup's own files join the list
    // below, before --out is checked against it.
    auto guarded = InputFiles(options.Inputs, {options.Backup});
    if (!options.OwnBackup.empty()) {
      if (PathExists(options.OwnBackup))
        throw EInputError(options.OwnBackup, 0,
                          "the backup path exists: a backup is never reused or written over (name a new one)");
      RefuseOverwrite(options.OwnBackup, "the undo's backup", guarded);
    }
    // A backup that is a single text file has no manifest, so manifest.Hives stays empty and no
    // jobs are made for it.
    if (folder) {
      manifest = ReadBackupManifest(options.Backup);
      text = ReadBackup(options.Backup + "/" + std::string(kBackupText));
      for (const auto& h : manifest.Hives)
        guarded.push_back({options.Backup + "/" + h.Copy, "a file of the backup " + options.Backup});
    } else {
      text = ReadBackup(options.Backup);
    }
    if (!options.Out.empty()) RefuseOverwrite(options.Out, "the output", guarded);
    mounted = LoadInputs(machine, options.Inputs, &image);
    const auto hives = HiveFiles(mounted);
    // Both outputs are checked a second time, because the hive files are known only once the
    // inputs are loaded.
    if (!options.Out.empty()) RefuseOverwrite(options.Out, "the output", hives);
    if (!options.OwnBackup.empty()) RefuseOverwrite(options.OwnBackup, "the undo's backup", hives);
    targetsHolder.emplace(mounted);
    THiveAccess& access = accessHolder.emplace(image);
    // A hive must match by mount point and by file. THiveTargets keeps no two hives at the same
    // mount point, so at most one fits. A job without a match is kept, so that it is reported as
    // not restored.
    for (const auto& saved : manifest.Hives) {
      TUndoJob job;
      job.Saved = &saved;
      for (const auto& h : targetsHolder->Hives())
        if (SameText(h.FullName, saved.Mount) && access.SameHive(h.File, saved.File)) job.Hive = &h;
      jobs.push_back(std::move(job));
    }
    // The locks are taken before access.Read fetches the bytes that the hashes, the merge and the
    // replacement below work from.
    for (auto& job : jobs)
      if (job.Hive) access.Lock(job.Hive->File, false);
    if (!options.Out.empty()) access.Lock(options.Out, false);
  } catch (const Exception& e) {
    err << "regsweep: " << e.what() << '\n';
    return TExitStatus::Failed;
  }
  const THiveTargets& targets = *targetsHolder;
  THiveAccess& access = *accessHolder;

  // Keys that no hive holds come back from the text, into --out.
  const auto outside = [&](const std::string& name) { return targets.HiveOf(name) < 0; };
  // These are the names where the registry differs from the backup's text and that lie outside all
  // mounted hives. Changes inside a hive are left to the jobs, which work on its bytes.
  std::vector<std::string> textChanges;
  for (const auto& c : BackupChanges(machine.Registry, text))
    if (outside(c)) textChanges.push_back(c);
  if (!folder) {
    // An older regsweep's backup holds no original bytes: hives cannot get back what it lacks.
    for (const auto& c : BackupChanges(machine.Registry, text))
      if (!outside(c)) {
        err << "regsweep: " << options.Backup
            << " is a backup of an older regsweep: it holds no original bytes of the hive that holds " << c
            << ", so undo would lose its class names and security; restore it with an older regsweep, or "
               "import the text. Nothing was changed.\n";
        return TExitStatus::Failed;
      }
  }
  // This is tested before any hive is worked on, so a forgotten --out cannot leave the undo half
  // done.
  if (!textChanges.empty() && options.Out.empty()) {
    err << "regsweep: the backup holds keys that no hive file holds (from --reg or the sample system); "
           "name --out FILE to write the restored registry. Nothing was changed.\n";
    return TExitStatus::Failed;
  }

  // Here the new bytes are only worked out; nothing is written yet. An exception becomes the
  // Problem of its own job, so one unreadable hive does not keep the others from being restored.
  for (auto& job : jobs) {
    if (!job.Hive) {
      job.Problem = "the hive " + job.Saved->File + " (" + job.Saved->Mount + ") is not among the inputs";
      continue;
    }
    try {
      job.Snapshot = access.Read(*job.Hive);
      const std::string now = Sha256Hex(job.Snapshot.Hash);
      // The hive already equals the saved original. This comes before the dirty check, since a
      // file that needs no writing need not be writable.
      if (now == job.Saved->Sha256 && job.Snapshot.Size == job.Saved->Size) {
        job.Note = "already as it was before the fix";
        continue;
      }
      const std::string dirty = HiveDirtyReason(
          job.Snapshot.Target, std::vector<uint8_t>(job.Snapshot.Bytes.begin(), job.Snapshot.Bytes.end()));
      if (!dirty.empty()) {
        job.Problem = "the hive cannot be written: " + dirty;
        continue;
      }
      // Both ways below need the original: the first writes it back whole, the second takes the
      // removed entries from it.
      const std::string original = ReadBackupCopy(options.Backup, *job.Saved);
      // The file is exactly what the fix wrote, so nothing was changed later that the original
      // bytes could wipe out. RestoreIntoHive is not run here, so the counts come from the list of
      // removals: two whole keys and one value give Keys 2 and Values 1.
      if (now == job.Saved->WrittenSha256 && job.Snapshot.Size == job.Saved->WrittenSize) {
        job.NewBytes = original;
        job.Note = "the original bytes back (unchanged since the fix)";
        for (const auto& r : job.Saved->Removals) ++(r.WholeKey ? job.Keys : job.Values);
        continue;
      }
      // The hive has changed since the fix, so writing the original whole would lose those
      // changes. The removed entries are put into the current bytes instead, and those that cannot
      // be are returned as conflicts.
      TRestoreOutcome r =
          RestoreIntoHive(job.Hive->File, job.Snapshot.Bytes, original, job.Saved->Removals, options.Force);
      job.Keys = r.Keys;
      job.Values = r.Values;
      job.Conflicts = std::move(r.Conflicts);
      // When nothing was put back, NewBytes stays empty and the file is not rewritten.
      if (r.Keys + r.Values > 0) job.NewBytes = std::move(r.Bytes);
      job.Note = "changed since the fix: what the fix removed put back";
    } catch (const Exception& e) {
      job.Problem = e.what();
    }
  }

  // What is about to be replaced is kept first, when asked (and always when forcing).
  if (!options.OwnBackup.empty()) {
    // Only hives about to be written go into this backup. The entries of own.Hives and originals
    // are added in pairs and must keep the same order. The originals are views of the snapshots'
    // bytes, so the jobs must not change until the folder is written.
    TBackupManifest own;
    own.Command = "undo";
    std::vector<std::string_view> originals;
    for (const auto& job : jobs) {
      if (job.NewBytes.empty()) continue;
      own.Hives.push_back(BackupHiveOf(job.Snapshot, job.Hive->FullName, job.NewBytes));
      originals.push_back(job.Snapshot.Bytes);
    }
    try {
      // The text part is saved from an empty registry: the hives are kept as bytes, and keys
      // outside them are written only to --out.
      WriteBackupFolder(options.OwnBackup, own, originals, SaveRegistrationText(TRegistryStore()));
    } catch (const Exception& e) {
      err << "regsweep: " << e.what() << "\nregsweep: no backup, so nothing was changed\n";
      return TExitStatus::Failed;
    }
  }

  TExitStatus status = TExitStatus::Success;
  size_t keys = 0, values = 0;
  for (auto& job : jobs) {
    // A job that failed earlier is reported and passed over, and the remaining hives are still
    // written.
    if (!job.Problem.empty()) {
      out << "Not restored: " << job.Problem << "\n";
      status = TExitStatus::Found;
      continue;
    }
    if (!job.NewBytes.empty()) {
      try {
        access.Replace(job.Snapshot, job.NewBytes);
        out << "Written: " << job.Hive->File << " (" << job.Hive->FullName << "): " << job.Note << "\n";
        keys += job.Keys;
        values += job.Values;
      } catch (const Exception& e) {
        // A failure after the rename (the folder's sync) leaves the restored hive in place.
        if (access.Holds(job.Snapshot, job.NewBytes)) {
          out << "Written: " << job.Hive->File << " (" << job.Hive->FullName << "): " << job.Note
              << ", but: " << e.what() << "\n";
          // The new bytes are in place, so they count as restored and the status is not lowered;
          // only the error is added to the line.
          keys += job.Keys;
          values += job.Values;
        } else {
          out << "Not restored: " << e.what() << "\n";
          status = TExitStatus::Found;
        }
      }
    } else if (!job.Note.empty() && job.Conflicts.empty()) {
      // With conflicts this line is left out, since the lines that follow say why nothing was put
      // back.
      out << "Left as it is: " << job.Hive->File << " (" << job.Hive->FullName << "): " << job.Note << "\n";
    }
    // Conflicts are listed even when the hive was written, as some entries may have been put back
    // and others not.
    for (const auto& [r, why] : job.Conflicts) {
      out << "Not restored: " << Entry(job, r) << ": " << why << "\n";
      status = TExitStatus::Found;
    }
  }
  if (!textChanges.empty()) {
    // This changes only the registry in memory, and the check above made sure that --out is named
    // to receive it.
    const TRestoreCount t = RestoreBackup(machine.Registry, text, outside, options.Force);
    keys += t.Keys;
    values += t.Values;
    for (const auto& c : t.Conflicts) {
      out << "Not restored: " << c << "\n";
      status = TExitStatus::Found;
    }
  }
  // A named --out is written even when the text had nothing to put back, so the file exists
  // whenever it was asked for and the command succeeds.
  if (!options.Out.empty()) {
    try {
      ReplaceOrCreateFile(options.Out, SaveRegistrationText(machine.Registry));
      out << "Written: " << options.Out << "\n";
    } catch (const Exception& e) {
      err << "regsweep: " << e.what() << '\n';
      return TExitStatus::Failed;
    }
  }
  // Both tests are needed: with conflicts and nothing restored, the status is Found, and the line
  // below then reports 0 keys and 0 values.
  if (keys + values == 0 && status == TExitStatus::Success) {
    out << "Nothing to restore: the registry already holds everything in " << options.Backup << "\n";
    return TExitStatus::Success;
  }
  out << "Restored " << keys << (keys == 1 ? " key" : " keys") << " and " << values
      << (values == 1 ? " value" : " values") << " from " << options.Backup << "\n";
  if (!options.OwnBackup.empty()) out << "Backup: " << options.OwnBackup << "\n";
  return status;
}

}  // namespace cli
