// What a Windows system answers to the system queries: version, 64-bit flag, environment, system directory,
// drives and which library entries it lacks (filled from a JSON profile, inputs/profile).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr uint32_t VER_PLATFORM_WIN32s = 0;
inline constexpr uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr uint32_t VER_PLATFORM_WIN32_NT = 2;

inline constexpr uint32_t DRIVE_UNKNOWN = 0;
inline constexpr uint32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr uint32_t DRIVE_REMOVABLE = 2;
inline constexpr uint32_t DRIVE_FIXED = 3;
inline constexpr uint32_t DRIVE_REMOTE = 4;
inline constexpr uint32_t DRIVE_CDROM = 5;
inline constexpr uint32_t DRIVE_RAMDISK = 6;

struct TDriveInfo {
  std::string Root;  // "C:\"
  uint32_t Type = DRIVE_FIXED;
  std::string VolumeName;
  std::string FileSystem;
  int64_t Size = 0;
  int64_t Free = 0;
};

struct TSystemProfile {
  uint32_t MajorVersion = 0;
  uint32_t MinorVersion = 0;
  uint32_t PlatformId = VER_PLATFORM_WIN32_NT;
  bool Win64 = false;
  // Names compare without regard to case, as Windows environment variables do.
  std::vector<std::pair<std::string, std::string>> Environment;
  std::optional<std::string> SystemDirectory;
  std::vector<TDriveInfo> Drives;
  std::vector<std::string> MissingFunctions;

  std::optional<std::string> GetEnvironmentVariable(std::string_view name) const;
  void SetEnvironmentVariable(std::string_view name, std::string value);
};

}  // namespace platform
