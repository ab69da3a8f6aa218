// The platform's registry object: a root, one open current key with its path, and the access mask keys are
// opened with. Paths beginning with a backslash are taken from the root, others from the current key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry/RegistryTypes.h"
#include "platform/text/StringList.h"

namespace platform {

// Data types as GetDataType reports them.
enum TRegDataType : uint8_t { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegKeyInfo {
  int32_t NumSubKeys = 0;
  int32_t MaxSubKeyLen = 0;
  int32_t NumValues = 0;
  int32_t MaxValueLen = 0;
  int32_t MaxDataLen = 0;
};

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int32_t DataSize = 0;
};

class TRegistry {
 public:
  TRegistry();
  explicit TRegistry(uint32_t access);
  virtual ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRootKey; }
  // Closes the open key; later paths start from the new root.
  void SetRootKey(HKEY root);
  HKEY CurrentKey() const { return FCurrentKey; }
  // The path of the open key, without a leading backslash.
  const std::string& CurrentPath() const { return FCurrentPath; }
  uint32_t Access() const { return FAccess; }
  void SetAccess(uint32_t access) { FAccess = access; }

  bool OpenKey(const std::string& key, bool canCreate);
  bool OpenKeyReadOnly(const std::string& key);
  bool CreateKey(const std::string& key);
  void CloseKey();

  void GetKeyNames(TStringList& strings) const;
  // The same names over the strings already in names (their room reused, the vector only ever grown);
  // gives how many entries from the start now hold them.
  size_t GetKeyNames(std::vector<std::string>& names) const;
  void GetValueNames(TStringList& strings) const;
  bool HasSubKeys() const;
  bool GetKeyInfo(TRegKeyInfo& info) const;
  bool GetDataInfo(const std::string& name, TRegDataInfo& info) const;
  bool ValueExists(const std::string& name) const;
  TRegDataType GetDataType(const std::string& name) const;
  // Bytes of data; -1 when the value is missing.
  int32_t GetDataSize(const std::string& name) const;
  // The value's platform type number and data as the single-byte calls give them; false when missing.
  bool GetDataRaw(const std::string& name, uint32_t& type, std::vector<uint8_t>& data) const;

  // Typed reads raise ERegistryException for a value of another type.
  std::string ReadString(const std::string& name) const;
  int32_t ReadInteger(const std::string& name) const;
  bool ReadBool(const std::string& name) const;
  int32_t ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize) const;

  // Writes raise ERegistryException when the current key cannot take the value.
  void WriteString(const std::string& name, const std::string& value);
  void WriteExpandString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int32_t value);
  void WriteBool(const std::string& name, bool value);
  void WriteBinaryData(const std::string& name, const void* buffer, int32_t bufSize);
  void WriteRaw(const std::string& name, uint32_t type, const std::vector<uint8_t>& data);
  bool DeleteValue(const std::string& name);

  bool KeyExists(const std::string& key);
  // Removes the key and everything below it, depth first.
  bool DeleteKey(const std::string& key);

  // An open handle with the object's mask, 0 on failure; the current key is unchanged.
  HKEY GetKey(const std::string& key) const;
  // The current key when relative and a key is open, else the root.
  HKEY GetBaseKey(bool relative) const;
  // The handle becomes current without closing the previous one.
  void SetCurrentKey(HKEY key) { FCurrentKey = key; }

 private:
  // Takes path's text as the current path.
  void ChangeKey(HKEY key, std::string& path);
  bool GetData(const std::string& name, std::vector<uint8_t>& data, uint32_t& type) const;

  HKEY FRootKey = HKEY_CURRENT_USER;
  HKEY FCurrentKey = 0;
  std::string FCurrentPath;
  uint32_t FAccess = KEY_ALL_ACCESS;
};

}  // namespace platform
