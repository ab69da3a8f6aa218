// The system profile as a JSON file: {"version":{...},"win64":...,"environment":{...},"systemDirectory":...,
// "drives":[...]}; an embedded default describes a Windows 7 SP1 64-bit machine.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/SystemProfile.h"

namespace platform {

// Raises EInputError naming the source (and line, for syntax errors) on malformed input or wrong field types.
TSystemProfile ParseSystemProfile(std::string_view json, const std::string& source);
TSystemProfile DefaultSystemProfile();
std::string DefaultSystemProfileJson();

}  // namespace platform
