// The regsweep command: finds broken entries in a Windows registry, offline, from Linux.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "cli/CommandLifetime.h"
#include "cli/ExitStatus.h"
#include "cli/FixCommand.h"
#include "cli/GalleryCommand.h"
#include "cli/GalleryWindow.h"
#include "cli/HugePages.h"
#include "cli/InputOptions.h"
#include "cli/MapCommand.h"
#include "cli/RegFileCommands.h"
#include "cli/RepairPaths.h"
#include "cli/SampleCommand.h"
#include "cli/ScanCommand.h"
#include "cli/UndoCommand.h"
#include "cli/Version.h"
#include "engine/ResourceFile.h"
#include "platform/Exception.h"

namespace {

// Declares the whole command line, parses it and hands control to the one subcommand given.
// Subcommands bind their options to local variables here; the parse fills these in, and the chain
// of parsed() tests passes them to the matching Run function with the streams it writes to. Pack
// and unpack are carried out in place instead, so their errors are caught here. No bound variable
// holds the user's choice until the parse has finished. The returned status becomes the process's
// exit code in main.
cli::TExitStatus Run(int argc, char** argv) {
  CLI::App app{"regsweep: find broken and unwanted entries in a Windows registry"};
  app.set_version_flag("--version", std::string("regsweep ") + cli::kVersion);
  // Exactly one: giving no subcommand is a parse error too, which the dispatch at the end relies
  // on.
  app.require_subcommand(1);

  // A repeatable option takes one value each time it is given, so it never takes a positional after it.
  const auto oneValueEach = [](CLI::Option* option) { option->allow_extra_args(false); };

  // The parser keeps references to these variables, as do the callbacks AddInputOptions installs,
  // so each must stay alive and in place until the parse is over.
  cli::TScanOptionsCli scan;
  CLI::App* scanCmd = app.add_subcommand("scan", "scan a registry (the embedded sample system when no input is given)");
  cli::AddInputOptions(*scanCmd, scan.Inputs);
  // A vector option would otherwise go on taking words: in "--category A B", B would become a
  // second category. Limited to one value, B is left over and the parse fails.
  oneValueEach(
      scanCmd->add_option("--category", scan.Categories, "category to run, by value name (repeatable, in order)"));
  scanCmd->add_flag("--events", scan.Events, "print every event as one JSON object per line");
  // PositiveNumber refuses 0 and negative counts while parsing, so events are counted from 1.
  scanCmd->add_option("--abort-at", scan.AbortAt, "abort from inside the handler of the N-th event")
      ->check(CLI::PositiveNumber);
  scanCmd->add_option("--runs", scan.Runs, "run the scan N times with the same scanner")->check(CLI::PositiveNumber);
  scanCmd->add_option("--format", scan.Format, "report format: text (default), json or jsonl")
      ->check(CLI::IsMember({"text", "json", "jsonl"}));
  scanCmd->add_flag("--show-excluded", scan.ShowExcluded, "also show findings the exclusion list covers");
  scanCmd->add_option("--excludes", scan.Excludes, "packed exclusion list (see regsweep pack)");
  scanCmd->add_option("--database", scan.Database, "packed unwanted-software database (see regsweep pack)");
  // The flag is worded negatively while the scan's own option is positive, so it is kept apart and
  // inverted after the parse.
  bool noProgress = false;
  scanCmd->add_flag("--no-progress", noProgress, "no progress line on the terminal");

  std::string sampleDir;
  CLI::App* sampleCmd = app.add_subcommand("sample", "write the embedded sample system out as input files");
  sampleCmd->add_option("DIR", sampleDir, "folder to write registry.reg, files.txt and profile.json into")->required();

  std::string galleryDir;
  bool galleryWindow = false;
  CLI::App* galleryCmd = app.add_subcommand(
      "gallery", "draw every visual control in its main states to PNG files, or show them live in a window");
  CLI::Option* galleryDirOption =
      galleryCmd->add_option("DIR", galleryDir, "folder to write the pictures and index.html into");
  CLI::Option* galleryWindowFlag =
      galleryCmd->add_flag("--window", galleryWindow, "open the controls in a live window instead");
  galleryDirOption->excludes(galleryWindowFlag);
  // Together with excludes this demands exactly one of DIR and --window: "gallery" alone is
  // refused, and so is "gallery out --window".
  galleryCmd->require_option(1);

  // Pack and unpack share these two strings, which works because only one subcommand can be given
  // in a run.
  std::string packIn, packOut;
  int64_t maxSize = engine::kDefaultMaxInflatedSize;
  CLI::App* packCmd = app.add_subcommand("pack", "pack a text or XML file into a scan resource file");
  packCmd->add_option("IN", packIn, "the text (exclusion list) or XML (database) to pack")->required();
  packCmd->add_option("OUT", packOut, "the resource file to write")->required();
  CLI::App* unpackCmd = app.add_subcommand("unpack", "unpack a scan resource file into its text or XML");
  unpackCmd->add_option("IN", packIn, "the resource file")->required();
  unpackCmd->add_option("OUT", packOut, "the text or XML to write")->required();
  // The limit starts at the engine's default, and the check keeps it at 1 or more when given. Only
  // unpack uses it, as packing has no inflated content to bound.
  unpackCmd->add_option("--max-size", maxSize, "refuse content larger than this many bytes")
      ->check(CLI::PositiveNumber);

  cli::TExportOptions exportOptions;
  CLI::App* exportCmd = app.add_subcommand("export", "write a key (or one value) as REGEDIT4 registration text");
  cli::AddInputOptions(*exportCmd, exportOptions.Inputs);
  exportCmd->add_option("--root", exportOptions.Root, "root key name, e.g. HKEY_CURRENT_USER");
  exportCmd->add_option("--key", exportOptions.Key, "key path below the root")->required();
  exportCmd->add_option("--value", exportOptions.Value, "export only this value");
  exportCmd->add_flag("--no-subkeys", exportOptions.NoSubkeys, "leave out the subkeys' own subkeys");
  // When the option is absent the string stays empty and is handed on that way, which stands for
  // standard output.
  exportCmd->add_option("--out", exportOptions.Out, "file to write (default: standard output)");
  std::string compareNew, compareOld;
  CLI::App* compareCmd = app.add_subcommand("compare", "compare two registration texts key by key");
  compareCmd->add_option("NEW", compareNew, "the newer text")->required();
  compareCmd->add_option("OLD", compareOld, "the older text")->required();
  std::string compareFormat = "text";
  compareCmd->add_option("--format", compareFormat, "text (default) or json")->check(CLI::IsMember({"text", "json"}));
  // Each subcommand with inputs has a vector of its own, since the callbacks append to whichever
  // one they were given.
  std::vector<cli::TInput> importInputs;
  std::string importFile, importDump;
  CLI::App* importCmd = app.add_subcommand("import", "import registration text, then save the whole registry");
  cli::AddInputOptions(*importCmd, importInputs);
  importCmd->add_option("FILE", importFile, "the registration text to import")->required();
  importCmd->add_option("--dump", importDump, "file to write the whole registry to, losslessly")->required();
  std::vector<cli::TInput> dumpInputs;
  std::string dumpOut;
  CLI::App* dumpCmd = app.add_subcommand("dump", "write the loaded registry as registration text, losslessly");
  cli::AddInputOptions(*dumpCmd, dumpInputs);
  dumpCmd->add_option("--out", dumpOut, "file to write (default: standard output)");
  std::string dumpRoot;
  dumpCmd->add_option("--root", dumpRoot, "write only this root key, e.g. HKEY_CURRENT_USER or HKCU");

  // Repair and its way back.
  cli::TFixOptions fix;
  CLI::App* fixCmd = app.add_subcommand("fix", "repair findings after writing a lossless backup of what is removed");
  cli::AddInputOptions(*fixCmd, fix.Inputs);
  fixCmd->add_option("--findings", fix.Findings, "repair the findings in this scan report (--format json or jsonl)");
  oneValueEach(fixCmd->add_option("--category", fix.Categories, "only findings of this category (repeatable)"));
  fixCmd->add_option("--backup", fix.Backup,
                     "a new folder for the backup: the original bytes of every hive changed, and what is removed");
  fixCmd->add_option("--out", fix.Out, "file to write the whole changed registry to, losslessly");
  fixCmd->add_flag("--dry-run", fix.DryRun, "only show what would be removed and written");
  fixCmd->add_flag("--force", fix.Force,
                   "repair findings of other inputs, or without fingerprints, as the registry is now (each still "
                   "checked)");
  fixCmd->add_flag("--files-are-missing", fix.FilesAreMissing,
                   "the files the findings name are really missing: repair findings about files although their "
                   "scan had no file tree");
  fixCmd->add_option("--excludes", fix.Excludes, "packed exclusion list (see regsweep pack)");
  fixCmd->add_option("--database", fix.Database, "packed unwanted-software database (see regsweep pack)");
  cli::TUndoOptions undo;
  CLI::App* undoCmd = app.add_subcommand("undo", "put back what a fix removed, from its backup");
  undoCmd->add_option("BACKUP", undo.Backup, "the backup folder regsweep fix made")->required();
  cli::AddInputOptions(*undoCmd, undo.Inputs);
  undoCmd->add_option("--out", undo.Out, "file to write the whole restored registry to, losslessly");
  undoCmd->add_option("--backup", undo.OwnBackup, "a new folder to keep every hive undo changes as it is now");
  undoCmd->add_flag("--force", undo.Force,
                    "replace entries set since the fix by the backup's (needs --backup for what they held)");

  cli::TMapOptions map;
  // Map takes a plain --image string instead of the shared input options: it looks at one volume
  // and loads no registry or machine.
  CLI::App* mapCmd = app.add_subcommand("map", "an NTFS volume's cluster map and its fragmentation, from a disk image");
  mapCmd->add_option("--image", map.Image, "disk image, volume image or block device; FILE@N or FILE@OFFSET to choose")
      ->required();
  mapCmd->add_option("--out", map.Out, "PNG picture of the map to write (default: only the figures)");
  mapCmd->add_option("--format", map.Format, "figures as text (default) or json")
      ->check(CLI::IsMember({"text", "json"}));
  // Both ends are allowed, so 16 and 16384 pass while 15 is refused here, before any image is
  // opened.
  mapCmd->add_option("--width", map.Width, "the map's width in pixels (default 500)")->check(CLI::Range(16, 16384));
  mapCmd->add_option("--height", map.Height, "the map's height in pixels (default 300)")->check(CLI::Range(16, 16384));
  mapCmd->add_option("--top", map.Top, "most fragmented files to list (default 10)");

  try {
    // Input options append to their vectors during this call. Success derives from ParseError, so
    // its handler must come first; otherwise --help would end as a failure.
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    app.exit(e);  // --help and --version: printed, and the run is a success
    return cli::TExitStatus::Success;
  } catch (const CLI::ParseError& e) {
    // Prints the message for the user. The code exit() returns is CLI11's own numbering and is
    // dropped in favour of TExitStatus.
    app.exit(e);
    return cli::TExitStatus::Failed;
  }
  if (scanCmd->parsed()) {
    scan.Progress = !noProgress;
    return cli::RunScan(scan, std::cout, std::cerr);
  }
  if (packCmd->parsed() || unpackCmd->parsed()) {
    // The overwrite check stands inside the try, so a platform::Exception from it is reported in
    // the same form as one from the packing itself.
    try {
      // The written file replaces what it names, so it must not be the file read.
      cli::RefuseOverwrite(packOut, "OUT", {{packIn, "IN, the file read"}});
      if (packCmd->parsed())
        engine::PackResourceFile(packIn, packOut);
      else
        engine::UnpackResourceFile(packIn, packOut, maxSize);
    } catch (const platform::Exception& e) {
      std::cerr << "regsweep: " << e.what() << '\n';
      return cli::TExitStatus::Failed;
    }
    return cli::TExitStatus::Success;
  }
  if (exportCmd->parsed()) return cli::RunExport(exportOptions, std::cout, std::cerr);
  if (compareCmd->parsed())
    return cli::RunCompare(compareNew, compareOld, compareFormat == "json", std::cout, std::cerr);
  if (importCmd->parsed()) return cli::RunImport(importInputs, importFile, importDump, std::cerr);
  // Root goes before output file. Both are strings, so swapping them would still compile.
  if (dumpCmd->parsed()) return cli::RunDump(dumpInputs, dumpRoot, dumpOut, std::cout, std::cerr);
  if (fixCmd->parsed()) return cli::RunFix(fix, std::cout, std::cerr);
  if (undoCmd->parsed()) return cli::RunUndo(undo, std::cout, std::cerr);
  if (mapCmd->parsed()) return cli::RunMap(map, std::cout, std::cerr);
  if (sampleCmd->parsed()) return cli::RunSample(sampleDir, std::cout, std::cerr);
  // Must be tested before the plain gallery line, because parsed() is true for both forms and
  // galleryDir is empty when --window was given.
  if (galleryCmd->parsed() && galleryWindow) return cli::RunGalleryWindow(std::cout, std::cerr);
  if (galleryCmd->parsed()) return cli::RunGallery(galleryDir, std::cout, std::cerr);
  // One subcommand is always parsed by now, so this is reached only by one that was declared above
  // without a dispatch line; it then fails instead of seeming to succeed.
  return cli::TExitStatus::Failed;
}

}  // namespace

// The restart comes first, while nothing has been read, written or opened that a second start
// would repeat. After a successful exec, main runs again from the top, finds the tunable set and
// goes on. The process-ends flag is set before Run so that it already holds while the command
// works, and EndProcess comes last because it needs the command's status.
int main(int argc, char** argv) {
  cli::RestartWithHugePages(argv);
  cli::SetProcessEndsAfterCommand(true);
  cli::EndProcess(cli::ExitCode(Run(argc, argv)));
}
