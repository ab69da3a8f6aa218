// System profiles as JSON files, and the embedded default.
#include "inputs/profile/ProfileJson.h"

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/Exception.h"
#include "platform/text/Text.h"

namespace platform {

using nlohmann::json;

namespace {
int LineOf(std::string_view text, size_t byte) {
  int line = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

struct TReader {
  const std::string& Source;
  [[noreturn]] void Fail(const std::string& what) const { throw EInputError(Source, 0, what); }

  const json& Field(const json& obj, const char* name, json::value_t type, const char* typeName,
                    const std::string& where) const {
    const auto it = obj.find(name);
    if (it == obj.end()) Fail(where + name + " is required");
    const json& v = *it;
    const bool ok = v.type() == type || (type == json::value_t::number_integer && v.is_number_unsigned());
    if (!ok) Fail(where + name + " must be " + typeName);
    return v;
  }
  std::string Text(const json& obj, const char* name, const std::string& where) const {
    return Field(obj, name, json::value_t::string, "a string", where).get<std::string>();
  }
  // Integers outside [low, high] are refused rather than wrapped into another value.
  int64_t Number(const json& obj, const char* name, const std::string& where, int64_t low, int64_t high) const {
    const json& v = Field(obj, name, json::value_t::number_integer, "an integer", where);
    const bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(high)
                                                : v.get<int64_t>() >= low && v.get<int64_t>() <= high;
    if (!inRange) Fail(where + name + " must be from " + std::to_string(low) + " to " + std::to_string(high));
    return v.get<int64_t>();
  }
};

uint32_t DriveType(const std::string& name, const TReader& r) {
  static const std::pair<const char*, uint32_t> kTypes[] = {{"fixed", DRIVE_FIXED},     {"removable", DRIVE_REMOVABLE},
                                                            {"network", DRIVE_REMOTE},  {"cdrom", DRIVE_CDROM},
                                                            {"ramdisk", DRIVE_RAMDISK}, {"unknown", DRIVE_UNKNOWN}};
  for (const auto& [n, t] : kTypes)
    if (name == n) return t;
  r.Fail("drives: unknown type \"" + name + "\" (fixed, removable, network, cdrom, ramdisk)");
}
}  // namespace

TSystemProfile ParseSystemProfile(std::string_view text, const std::string& source) {
  json doc;
  try {
    doc = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    throw EInputError(source, LineOf(text, e.byte), e.what());
  } catch (const json::exception& e) {
    // The parser's other complaints (a number beyond a double) come without a place.
    throw EInputError(source, 0, e.what());
  }
  const TReader r{source};
  if (!doc.is_object()) r.Fail("a system profile is a JSON object");
  static const char* kKnown[] = {"version", "win64", "environment", "systemDirectory", "drives", "missingFunctions"};
  for (const auto& [key, value] : doc.items()) {
    bool known = false;
    for (const char* k : kKnown) known = known || key == k;
    if (!known) r.Fail("unknown field \"" + key + "\"");
  }
  TSystemProfile p;
  if (doc.contains("version")) {
    const json& v = r.Field(doc, "version", json::value_t::object, "an object", "");
    if (v.contains("major")) p.MajorVersion = static_cast<uint32_t>(r.Number(v, "major", "version.", 0, UINT32_MAX));
    if (v.contains("minor")) p.MinorVersion = static_cast<uint32_t>(r.Number(v, "minor", "version.", 0, UINT32_MAX));
    if (v.contains("platform")) {
      const std::string plat = r.Text(v, "platform", "version.");
      if (plat == "nt")
        p.PlatformId = VER_PLATFORM_WIN32_NT;
      else if (plat == "win9x")
        p.PlatformId = VER_PLATFORM_WIN32_WINDOWS;
      else if (plat == "other")
        p.PlatformId = VER_PLATFORM_WIN32s;
      else
        r.Fail("version.platform must be \"nt\", \"win9x\" or \"other\"");
    }
  }
  if (doc.contains("win64")) p.Win64 = r.Field(doc, "win64", json::value_t::boolean, "true or false", "").get<bool>();
  if (doc.contains("environment")) {
    const json& env = r.Field(doc, "environment", json::value_t::object, "an object", "");
    for (const auto& [k, v] : env.items()) {
      if (!v.is_string()) r.Fail("environment." + k + " must be a string");
      p.SetEnvironmentVariable(k, v.get<std::string>());
    }
  }
  if (doc.contains("systemDirectory")) p.SystemDirectory = r.Text(doc, "systemDirectory", "");
  if (doc.contains("drives")) {
    const json& drives = r.Field(doc, "drives", json::value_t::array, "an array", "");
    for (const json& d : drives) {
      if (!d.is_object()) r.Fail("drives: each drive is an object");
      TDriveInfo di;
      di.Root = r.Text(d, "root", "drives[].");
      if (di.Root.size() != 3 || !std::isalpha(static_cast<unsigned char>(di.Root[0])) || di.Root[1] != ':' ||
          di.Root[2] != '\\')
        r.Fail("drives: root \"" + di.Root + "\" must look like C:\\");
      if (d.contains("type")) di.Type = DriveType(r.Text(d, "type", "drives[]."), r);
      if (d.contains("volumeName")) di.VolumeName = r.Text(d, "volumeName", "drives[].");
      if (d.contains("fileSystem")) di.FileSystem = r.Text(d, "fileSystem", "drives[].");
      if (d.contains("size")) di.Size = r.Number(d, "size", "drives[].", 0, INT64_MAX);
      if (d.contains("free")) di.Free = r.Number(d, "free", "drives[].", 0, INT64_MAX);
      p.Drives.push_back(std::move(di));
    }
  }
  if (doc.contains("missingFunctions")) {
    const json& m = r.Field(doc, "missingFunctions", json::value_t::array, "an array", "");
    for (const json& f : m) {
      if (!f.is_string()) r.Fail("missingFunctions: each entry is a function name");
      p.MissingFunctions.push_back(f.get<std::string>());
    }
  }
  return p;
}

std::string DefaultSystemProfileJson() {
  return R"json({
  "version": {"major": 6, "minor": 1, "platform": "nt"},
  "win64": true,
  "environment": {
    "ALLUSERSPROFILE": "C:\\ProgramData",
    "APPDATA": "C:\\Users\\User\\AppData\\Roaming",
    "CommonProgramFiles": "C:\\Program Files (x86)\\Common Files",
    "CommonProgramFiles(x86)": "C:\\Program Files (x86)\\Common Files",
    "CommonProgramW6432": "C:\\Program Files\\Common Files",
    "COMPUTERNAME": "WIN7-PC",
    "ComSpec": "C:\\Windows\\system32\\cmd.exe",
    "HOMEDRIVE": "C:",
    "HOMEPATH": "\\Users\\User",
    "LOCALAPPDATA": "C:\\Users\\User\\AppData\\Local",
    "OS": "Windows_NT",
    "Path": "C:\\Windows\\system32;C:\\Windows;C:\\Windows\\System32\\Wbem;C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\",
    "PATHEXT": ".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC",
    "ProgramData": "C:\\ProgramData",
    "ProgramFiles": "C:\\Program Files (x86)",
    "ProgramFiles(x86)": "C:\\Program Files (x86)",
    "ProgramW6432": "C:\\Program Files",
    "PUBLIC": "C:\\Users\\Public",
    "SystemDrive": "C:",
    "SystemRoot": "C:\\Windows",
    "TEMP": "C:\\Users\\User\\AppData\\Local\\Temp",
    "TMP": "C:\\Users\\User\\AppData\\Local\\Temp",
    "USERNAME": "User",
    "USERPROFILE": "C:\\Users\\User",
    "windir": "C:\\Windows"
  },
  "systemDirectory": "C:\\Windows\\system32",
  "drives": [
    {"root": "C:\\", "type": "fixed", "volumeName": "", "fileSystem": "NTFS", "size": 107374182400, "free": 53687091200}
  ]
})json";
}

TSystemProfile DefaultSystemProfile() { return ParseSystemProfile(DefaultSystemProfileJson(), "default profile"); }

}  // namespace platform
