// Interface identifiers as text and the object query.
#include "platform/com/Interfaces.h"

#include <cstdio>

#include "platform/com/Object.h"

namespace platform {

std::string TGUID::ToString() const {
  // 32 digits, 4 hyphens and 2 braces make 38 characters, plus the terminating null.
  char buf[39];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned{D1}, unsigned{D2},
                unsigned{D3}, D4[0], D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
  return buf;
}

bool Supports(TObject* obj, const TGUID& iid, void** intf) {
  void* p = nullptr;
  // A query that reports success but leaves the pointer null counts as unsupported, and *intf is
  // written only on success.
  if (!obj || !obj->GetInterface(iid, &p) || !p) return false;
  if (intf) *intf = p;
  return true;
}

bool Supports(TObject* obj, const TGUID& iid) { return Supports(obj, iid, nullptr); }

}  // namespace platform
