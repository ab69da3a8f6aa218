// The locale's number separators, as number-text routines read them; settable so that hosts and tests can
// choose another locale. Defaults are the point and the comma.
#pragma once

namespace platform {

struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
};

// The process's settings (user-interface thread only).
TFormatSettings& FormatSettings();

}  // namespace platform
