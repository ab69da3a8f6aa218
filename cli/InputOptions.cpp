// The input options, one table for every subcommand that takes them.
#include "cli/InputOptions.h"

#include <CLI/CLI.hpp>
#include <string>

namespace cli {

namespace {

const struct {
  const char* Flag;
  TInput::TKind Kind;
  bool Repeatable;
  const char* Help;
} kInputOptions[] = {
    {"--reg", TInput::ikReg, true, "registration text to load (repeatable; later files override earlier ones)"},
    {"--hive", TInput::ikHive, true, "mount a registry hive file: MOUNT=FILE, e.g. 'HKLM\\SYSTEM=SYSTEM' (repeatable)"},
    {"--windows", TInput::ikWindows, false,
     "the root of an offline Windows installation (mounts its hives, serves it as C:)"},
    {"--image", TInput::ikImage, false,
     "an offline Windows installation in a disk image, volume image or block device, read without mounting: "
     "FILE, FILE@N (partition N) or FILE@OFFSET (bytes)"},
    {"--user", TInput::ikUser, false,
     "with --windows or --image: the user to treat as current (default: the most recent)"},
    {"--files", TInput::ikFiles, true, "file manifest: one Windows path per line, folders end in \\ (repeatable)"},
    {"--drive", TInput::ikDrive, true, "serve a host directory as a drive: C=DIR (repeatable)"},
    {"--profile", TInput::ikProfile, true, "system profile (JSON)"},
};

}  // namespace

void AddInputOptions(CLI::App& command, std::vector<TInput>& inputs) {
  for (const auto& o : kInputOptions) {
    const std::string flag = o.Flag;
    const TInput::TKind kind = o.Kind;
    const bool repeatable = o.Repeatable;
    // The callback runs at each occurrence as it is parsed, which keeps the command line's order; the parser
    // then holds only the latest value, so a second --windows is refused here.
    command
        .add_option_function<std::string>(
            flag,
            [&inputs, flag, kind, repeatable](const std::string& value) {
              if (!repeatable)
                for (const auto& in : inputs)
                  if (in.Kind == kind) throw CLI::ArgumentMismatch::AtMost(flag, 1, 2);
              inputs.push_back({kind, value});
            },
            o.Help)
        ->trigger_on_parse();
  }
}

}  // namespace cli
