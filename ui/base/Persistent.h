// The root classes: TObject (class names for messages) and TPersistent (Assign, with the assignment
// error for sources it does not know, and the published properties that streaming reads and writes).
#pragma once

#include <functional>
#include <string>

#include "platform/Exception.h"
#include "platform/com/Object.h"

namespace platform {

class TPropertyList;

// Raised by Assign for a source of a kind the destination cannot take.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// An event with the object that raised it.
using TNotifyEvent = std::function<void(TObject* sender)>;

class TPersistent : public TObject {
 public:
  // Copies source into this object. The base asks the source to AssignTo this; when neither side knows
  // the other, raises EConvertError "Cannot assign a <source class> to a <this class>" ("nil" for none).
  virtual void Assign(const TPersistent* source);
  virtual TPersistent* GetOwner() const { return nullptr; }
  // Adds the published properties of this object (name, text value, streaming default, storage test)
  // in declaration order; derived classes call the base first. Used by streaming only.
  virtual void DefineProperties(TPropertyList& list);

 protected:
  virtual void AssignTo(TPersistent* dest) const;
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

}  // namespace platform
