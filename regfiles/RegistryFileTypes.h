// The types of the registry file component: root key choice, export and import source, line kinds and the
// progress event.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {
class TObject;
}

namespace regfiles {

enum TRootKeys : uint8_t {
  rkHKEY_CLASSES_ROOT,
  rkHKEY_CURRENT_USER,
  rkHKEY_LOCAL_MACHINE,
  rkHKEY_USERS,
  rkHKEY_CURRENT_CONFIG,
  rkHKEY_DYN_DATA,
  rkNONE
};

enum TExpImpSource : uint8_t { eiFile, eiProperty };

// The kind of one line of registration text.
enum TRegLineKind : uint8_t { rlkHEADER, rlkKEY, rlkDATA, rlkCOMMENT, rlkUNKNOWN };

using TProgressEvent = std::function<void(platform::TObject* Sender, uint32_t Progress, uint32_t Level,
                                          uint32_t MaxProgress, uint32_t MaxLevel)>;

}  // namespace regfiles
