// A deterministic registry of a given size with the shape of a real machine's: COM classes, uninstall entries,
// services, file types, application paths and per-user settings, each with realistic names and paths.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Receives the registry key by key: a key, then its values, then its subkeys. Keys are named by the handle
// the sink returned for their parent; 0 is the top of the registry, whose children are full root names.
class TRegistrySink {
 public:
  virtual ~TRegistrySink() = default;
  virtual uint32_t Key(uint32_t parent, std::string_view name) = 0;
  // A value of the key made last.
  virtual void Value(std::string_view name, uint32_t type, const std::vector<uint8_t>& data) = 0;
};

// Emits whole products while more(keys emitted so far) says so; the same seed and the same answers give the
// same registry.
void GenerateRegistry(TRegistrySink& sink, uint64_t seed, const std::function<bool(uint64_t keys)>& more);

// Registration text in Version 5.00 layout, as the registry editor writes it (hex(2) for expandable strings).
class TRegistrationTextSink : public TRegistrySink {
 public:
  explicit TRegistrationTextSink(std::string& out);
  uint32_t Key(uint32_t parent, std::string_view name) override;
  void Value(std::string_view name, uint32_t type, const std::vector<uint8_t>& data) override;

 private:
  std::string& FOut;
  std::vector<std::string> FPaths;
};

// Export text in the component's REGEDIT4 layout: strings quoted, integers as dword:, binary data as hex:.
class TExportTextSink : public TRegistrySink {
 public:
  explicit TExportTextSink(std::vector<std::string>& lines);
  uint32_t Key(uint32_t parent, std::string_view name) override;
  void Value(std::string_view name, uint32_t type, const std::vector<uint8_t>& data) override;

 private:
  std::vector<std::string>& FLines;
  std::vector<std::string> FPaths;
};

}  // namespace bench
