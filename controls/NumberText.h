// Numbers typed as text: thousand separators removed, foreign separators turned into the locale's
// decimal separator, and characters counted.
#pragma once

#include <string>
#include <string_view>

namespace controls {

// The text without the locale's thousand separators (unchanged when both separators are the same).
std::string BuangPemisahRibuan(std::string_view text);
// Trimmed, without thousand separators, "." and "," read as the decimal separator where the locale uses
// neither for anything, and only signs, digits and the two separators kept; "" gives "0" and "-" "-0".
std::string DAKStrToFloatStr(std::string_view text);
// How many characters of text equal c, ignoring ASCII case.
int CountCharInStr(char c, std::string_view text);

}  // namespace controls
