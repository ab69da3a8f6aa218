// Interface identifiers, the basic reference-counted interface and the query that asks an object for one.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Exception.h"

namespace platform {

class TObject;

struct TGUID {
  uint32_t D1;
  uint16_t D2;
  uint16_t D3;
  uint8_t D4[8];

  friend constexpr bool operator==(const TGUID&, const TGUID&) = default;
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal.
  std::string ToString() const;
};

// Every interface derives from this one, virtually, so that an object implementing several interfaces
// has one reference count. Classes that live by their owner may ignore the count.
class IInterface {
 public:
  static constexpr TGUID IID{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  virtual ~IInterface() = default;
  virtual bool QueryInterface(const TGUID& iid, void** obj) = 0;
  virtual int32_t _AddRef() = 0;
  virtual int32_t _Release() = 0;
};

// An interface asked of an object that does not implement it.
class EIntfCastError : public Exception {
 public:
  EIntfCastError() : Exception("Interface not supported") {}
};

// A counted reference to an interface: taken on construction, released when it goes out of scope.
template <class I>
class TInterfaceRef {
 public:
  TInterfaceRef() = default;
  explicit TInterfaceRef(I* intf) : FIntf(intf) {
    if (FIntf) FIntf->_AddRef();
  }
  TInterfaceRef(TInterfaceRef&& other) noexcept : FIntf(other.FIntf) { other.FIntf = nullptr; }
  TInterfaceRef& operator=(TInterfaceRef&& other) noexcept {
    if (this != &other) {
      Reset();
      FIntf = other.FIntf;
      other.FIntf = nullptr;
    }
    return *this;
  }
  TInterfaceRef(const TInterfaceRef&) = delete;
  TInterfaceRef& operator=(const TInterfaceRef&) = delete;
  ~TInterfaceRef() { Reset(); }

  void Reset() {
    if (FIntf) std::exchange(FIntf, nullptr)->_Release();
  }
  I* Get() const { return FIntf; }
  I* operator->() const { return FIntf; }
  explicit operator bool() const { return FIntf != nullptr; }

 private:
  I* FIntf = nullptr;
};

// True when obj is set and implements the interface; *intf then points at it (no reference taken).
bool Supports(TObject* obj, const TGUID& iid, void** intf);
bool Supports(TObject* obj, const TGUID& iid);

// True when obj is set and implements I; out then holds a counted reference to it.
template <class I>
bool Supports(TObject* obj, TInterfaceRef<I>& out) {
  void* p = nullptr;
  if (!Supports(obj, I::IID, &p)) return false;
  out = TInterfaceRef<I>(static_cast<I*>(p));
  return true;
}

// The interface I of obj; raises EIntfCastError when obj is unset or does not implement it.
template <class I>
TInterfaceRef<I> InterfaceAs(TObject* obj) {
  TInterfaceRef<I> ref;
  if (!Supports(obj, ref)) throw EIntfCastError();
  return ref;
}

}  // namespace platform
