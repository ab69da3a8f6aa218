// Shared pieces of the registry file tests: a component that opens its internal steps, a scratch folder
// for written files, and a compact picture of a key's values.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Machine.h"
#include "platform/io/HostFiles.h"
#include "platform/registry/RegData.h"
#include "platform/registry/RegistryStore.h"
#include "regfiles/IORegistryEx.h"

namespace regfiles_test {

class TTestIORegistry : public regfiles::TIORegistryEx {
 public:
  using TIORegistryEx::_ExtractNameAndValue;
  using TIORegistryEx::_ExtractRootKey;
  using TIORegistryEx::_GetDataValue;
  using TIORegistryEx::_GetHKEYKey;
  using TIORegistryEx::_GetHKEYKeyAsString;
  using TIORegistryEx::_GetKeyList;
  using TIORegistryEx::_GetValueNameList;
  using TIORegistryEx::_OpenReadKey;
  using TIORegistryEx::_UpdateProgress;
  using TIORegistryEx::_WhatIsThisLine;
  using TIORegistryEx::TIORegistryEx;
};

// A fresh folder under the build tree, one per test and process (tests run in parallel), removed with the object.
class TScratchDir {
 public:
  explicit TScratchDir(const std::string& name) : FPath(Unique(name)) {
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TScratchDir() { std::filesystem::remove_all(FPath); }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

 private:
  static std::filesystem::path Unique(const std::string& name) {
    std::string test;
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
      if (c == '/') c = '_';
    return std::filesystem::path(REGSWEEP_BINARY_DIR) / "regfiles-scratch" /
           (name + "-" + test + "-" + std::to_string(::getpid()));
  }
  std::filesystem::path FPath;
};

// "name=type:data" per value of the key, one per line, with text types as their text and others as hex bytes;
// "<missing>" when the key does not exist.
inline std::string ValuesOf(const std::string& fullName) {
  const platform::TRegKeyNode* key = platform::CurrentMachine().Registry.FindFullName(fullName);
  if (!key) return "<missing>";
  std::string out;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (const auto& v : key->Values()) {
    out += v.Name + "=" + std::to_string(v.Type) + ":";
    if (platform::IsTextType(v.Type)) {
      std::string text = platform::RegDataToCodePage(v.Data);
      while (!text.empty() && text.back() == '\0') text.pop_back();
      out += "\"" + text + "\"\n";
      continue;
    }
    for (const uint8_t b : v.Data) {
      out += kDigits[b >> 4];
      out += kDigits[b & 15];
    }
    out += "\n";
  }
  return out;
}

}  // namespace regfiles_test
