// The root of the platform's classes: class references, checked class casts and the interface-query hook.
#pragma once

#include <string>
#include <typeinfo>

#include "platform/Exception.h"
#include "platform/com/Interfaces.h"

namespace platform {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  // The class's own name without namespace ("TBitmap"), taken from the dynamic type.
  std::string ClassName() const;

  // Sets *obj to this object's implementation of the interface iid and returns true, or returns false.
  // A class that implements an interface answers for its identifier and asks its base for the rest.
  virtual bool GetInterface(const TGUID& /*iid*/, void** /*obj*/) { return false; }
};

// A class reference: names a class and tells whether an object is an instance of it or of a descendant.
struct TClass {
  const std::type_info* Type;
  bool (*Includes)(const TObject* obj);

  // Exactly this class, not a descendant.
  bool IsClassOf(const TObject* obj) const { return obj && typeid(*obj) == *Type; }
  bool IsInstance(const TObject* obj) const { return obj && Includes(obj); }
};

template <class T>
TClass ClassOf() {
  return {&typeid(T), [](const TObject* obj) { return dynamic_cast<const T*>(obj) != nullptr; }};
}

// An object cast to a class it is not an instance of.
class EInvalidCast : public Exception {
 public:
  EInvalidCast() : Exception("Invalid class typecast") {}
};

// obj as a T: unset stays unset; an object of another class raises EInvalidCast.
template <class T>
T* ObjectAs(TObject* obj) {
  if (!obj) return nullptr;
  if (T* t = dynamic_cast<T*>(obj)) return t;
  throw EInvalidCast();
}

}  // namespace platform
