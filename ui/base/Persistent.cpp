// TObject class names and TPersistent's assignment protocol.
#include "ui/base/Persistent.h"

namespace platform {

// Assignment falls back from destination to source: Assign calls the source's AssignTo, whose base
// version makes the destination throw EConvertError naming both classes, and a null source throws
// directly.
void TPersistent::Assign(const TPersistent* source) {
  if (source) {
    source->AssignTo(this);
    return;
  }
  AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) const { dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  std::string from = source ? source->ClassName() : "nil";
  throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

void TPersistent::DefineProperties(TPropertyList&) {}

}  // namespace platform
