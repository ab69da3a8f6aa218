// Number text over the platform's locale separators.
#include "controls/NumberText.h"

#include <algorithm>

#include "platform/text/FormatSettings.h"
#include "platform/text/Text.h"

namespace controls {

using namespace platform;

std::string BuangPemisahRibuan(std::string_view text) {
  const TFormatSettings& fs = FormatSettings();
  if (fs.DecimalSeparator == fs.ThousandSeparator) return std::string(text);
  return StringReplaceAll(text, std::string(1, fs.ThousandSeparator), "", true);
}

std::string DAKStrToFloatStr(std::string_view text) {
  const TFormatSettings& fs = FormatSettings();
  const char dec = fs.DecimalSeparator, thousand = fs.ThousandSeparator;
  std::string s = BuangPemisahRibuan(Trim(text));
  for (char foreign : {'.', ','})
    if (dec != foreign && thousand != foreign) std::replace(s.begin(), s.end(), foreign, dec);
  std::string kept;
  for (char c : s)
    if (c == '+' || c == '-' || (c >= '0' && c <= '9') || c == dec || c == thousand) kept += c;
  if (kept.empty()) return "0";
  if (kept == "-") return "-0";
  return kept;
}

int CountCharInStr(char c, std::string_view text) {
  const std::string one(1, c);
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [&](char t) { return SameText(std::string_view(&t, 1), one); }));
}

}  // namespace controls
