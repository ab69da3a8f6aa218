// CompareRegFiles on two registration texts (the input cut at a "----" line): it completes, and every result
// list starts with the header and holds only lines of the texts, with or without a prefix.
#include <string>
#include <unordered_set>

#include "fuzz/FuzzInput.h"
#include "inputs/profile/ProfileJson.h"
#include "platform/Machine.h"
#include "platform/text/StringList.h"
#include "platform/text/Text.h"
#include "regfiles/IORegistryEx.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::FuzzInput(data, size, "fuzz.reg", [](std::string_view text, const std::string&) {
    TMachine machine;
    // Declared before io and so destroyed after it: the component lives wholly inside the scope.
    TScopedMachine scope(machine);
    machine.ApplyProfile(DefaultSystemProfile());
    const auto parts = fuzz::SplitInputs(text);
    TStringList first, second;
    first.SetText(parts[0]);
    // Without a "----" line there is one part, and the first text is compared with an empty second
    // one.
    if (parts.size() > 1) second.SetText(parts[1]);
    regfiles::TIORegistryEx io;
    int reports = 0;
    io.OnProgressChange = [&](platform::TObject*, uint32_t, uint32_t, uint32_t, uint32_t) { ++reports; };
    fuzz::Check(io.CompareRegFiles(first, second), "the compare of two texts failed");
    fuzz::Check(reports > 0, "no progress reported");
    // Both sides are put in upper case, so a result line may differ from its text in letter case.
    std::unordered_set<std::string> lines;
    for (const auto* list : {&first, &second})
      for (const auto& l : list->Items()) lines.insert(UpperCase(l));
    for (auto* list : {&io.NewKeyList(), &io.DeletedKeyList(), &io.ExistingKeyList()}) {
      fuzz::Check(list->Count() >= 1 && (*list)[0] == io.RegHeader(), "a result list without its header");
      for (int i = 1; i < list->Count(); ++i) {
        std::string l = (*list)[i];
        // Only the existing-keys list may carry a prefix. It is cut off only when the whole line
        // is in neither text, because a text's own line may begin with the same characters.
        for (const auto& prefix : {io.AddedPrefix(), io.RemovedPrefix()})
          if (list == &io.ExistingKeyList() && l.rfind(prefix, 0) == 0 && !lines.count(UpperCase(l)))
            l = l.substr(prefix.size());
        fuzz::Check(lines.count(UpperCase(l)) > 0, "a result line that neither text holds: " + l);
      }
    }
  });
}
