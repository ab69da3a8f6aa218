// The base of components: a named, tagged object that answers interface queries without counting
// references, since a component lives as long as its owner keeps it, not as long as references to it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/Interfaces.h"
#include "platform/com/Object.h"

namespace platform {

class TComponent : public TObject, public virtual IInterface {
 public:
  const std::string& Name() const { return FName; }
  void SetName(const std::string& value) { FName = value; }
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t value) { FTag = value; }

  bool GetInterface(const TGUID& iid, void** obj) override {
    if (iid == IInterface::IID) {
      *obj = static_cast<IInterface*>(this);
      return true;
    }
    return TObject::GetInterface(iid, obj);
  }
  bool QueryInterface(const TGUID& iid, void** obj) override { return GetInterface(iid, obj); }
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

 private:
  std::string FName;
  intptr_t FTag = 0;
};

}  // namespace platform
