// Reading and writing one value below the root that RootKey names; errors give the default or false.
#include <exception>

#include "regfiles/RegistryComponent.h"

namespace regfiles {

namespace {
// Runs one read or write on an opened (or not) key, closing the key whatever happens.
template <class TResult, class TAction>
TResult OnKey(sysinfo::TRegistryEx& reg, const std::string& keyPath, bool canCreate, TResult fallback, TAction action) {
  // The result of OpenKey is not tested: after a failed open the action still runs, and the
  // fallback is returned only if it throws. OpenKey stands outside the try, so its own exceptions
  // reach the caller.
  reg.OpenKey(keyPath, canCreate);
  TResult result = fallback;
  try {
    result = action();
  } catch (const std::exception&) {
    result = fallback;
  }
  reg.CloseKey();
  return result;
}
}  // namespace

// Called before each access because the import sets another root on the same FRegistry object.
void TIORegistryEx::ChooseValueRoot() { FRegistry->SetRootKey(_GetHKEYKey(_ExtractRootKey(FRootKey))); }

// Reads pass false for canCreate, so asking for a value does not create a missing key.
int32_t TIORegistryEx::GetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, int32_t ADefault) {
  ChooseValueRoot();
  return OnKey(*FRegistry, AKeyPath, false, ADefault, [&] { return FRegistry->ReadInteger(AValueName); });
}

bool TIORegistryEx::GetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, bool ADefault) {
  ChooseValueRoot();
  return OnKey(*FRegistry, AKeyPath, false, ADefault, [&] { return FRegistry->ReadBool(AValueName); });
}

std::string TIORegistryEx::GetRegistryValue(const std::string& AKeyPath, const std::string& AValueName,
                                            const std::string& ADefault) {
  ChooseValueRoot();
  return OnKey(*FRegistry, AKeyPath, false, ADefault, [&] { return FRegistry->ReadString(AValueName); });
}

// Writes create a missing key. The lambda reaches its return only if the write did not throw, so
// false stands for a failed write.
bool TIORegistryEx::SetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, int32_t AValue) {
  ChooseValueRoot();
  return OnKey(*FRegistry, AKeyPath, true, false, [&] {
    FRegistry->WriteInteger(AValueName, AValue);
    return true;
  });
}

bool TIORegistryEx::SetRegistryValue(const std::string& AKeyPath, const std::string& AValueName, bool AValue) {
  ChooseValueRoot();
  return OnKey(*FRegistry, AKeyPath, true, false, [&] {
    FRegistry->WriteBool(AValueName, AValue);
    return true;
  });
}

// Pass a std::string here: among these three overloads a string literal would convert to bool and
// pick the one above.
bool TIORegistryEx::SetRegistryValue(const std::string& AKeyPath, const std::string& AValueName,
                                     const std::string& AValue) {
  ChooseValueRoot();
  return OnKey(*FRegistry, AKeyPath, true, false, [&] {
    FRegistry->WriteString(AValueName, AValue);
    return true;
  });
}

}  // namespace regfiles
