// The process-wide locale settings.
#include "platform/text/FormatSettings.h"

namespace platform {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

}  // namespace platform
