// The machine the program works on: the inputs as the command takes them, or a working copy of the embedded
// sample, and the places beside them where repairs keep their backups and the user's exclusion list lives.
#pragma once

#include <string>
#include <vector>

#include "cli/Inputs.h"

namespace desk {

struct TDeskOptions {
  std::vector<cli::TInput> Inputs;
  std::string Excludes;    // packed exclusion list; "Keep this" adds to it
  std::string Database;    // packed unwanted-software database
  std::string Work;        // folder for the sample's working copy, backups and the exclusion list
  std::string Screenshot;  // draw the main window after a scan into this PNG file, then end
};

class TDeskSession {
 public:
  // With no inputs the sample is written into the work folder (a new temporary one when none is named,
  // removed with the session) unless that folder already holds it, and read from there, so that it can be
  // repaired and restored like any registration text. Raises EInputError naming the folder that fails.
  explicit TDeskSession(const TDeskOptions& options);
  ~TDeskSession();
  TDeskSession(const TDeskSession&) = delete;
  TDeskSession& operator=(const TDeskSession&) = delete;

  const std::vector<cli::TInput>& Inputs() const { return FInputs; }
  // The user's exclusion list: the one named, else excludes.bin in the folder (which may not exist yet).
  const std::string& Excludes() const { return FExcludes; }
  // The exclusion list to scan with: empty while the file is not there.
  std::string ExcludesToRead() const;
  const std::string& Database() const { return FDatabase; }
  // Beside the inputs: the work folder, else the folder of the first input file.
  const std::string& Folder() const { return FFolder; }
  bool Sample() const { return FSample; }

  // A path in the folder that nothing has yet: stem-1, stem-2, ... followed by suffix.
  std::string NewPlace(const std::string& stem, const std::string& suffix = "") const;
  static std::string NewPlaceIn(const std::string& folder, const std::string& stem, const std::string& suffix = "");
  // Whether every registry input is registration text, so that a repair writes the whole registry to a file.
  bool TextOnly() const;
  // After a repair or undo wrote the whole registry to file, that file is what the registry inputs are now.
  void ReplaceRegistryInputs(const std::string& file);

 private:
  std::vector<cli::TInput> FInputs;
  std::string FExcludes, FDatabase, FFolder;
  bool FSample = false;
  std::string FTemporary;  // removed with the session
};

}  // namespace desk
