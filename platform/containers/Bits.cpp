// The bit array and its index checks.
#include "platform/containers/Bits.h"

namespace platform {

void TBits::IndexError() { throw EBitsError("Bits index out of range"); }

void TBits::SetSize(int value) {
  if (value < 0) IndexError();
  FBits.resize(static_cast<size_t>(value), false);
}

bool TBits::Bits(int index) const {
  if (index < 0) IndexError();
  // The size test comes first, so an index past the end reads as false without touching the
  // storage.
  return index < Size() && FBits[static_cast<size_t>(index)];
}

void TBits::SetBits(int index, bool value) {
  if (index < 0) IndexError();
  // Clearing a bit grows the array too: with size 3, SetBits(10, false) leaves size 11.
  if (index >= Size()) SetSize(index + 1);
  FBits[static_cast<size_t>(index)] = value;
}

int TBits::OpenBit() const {
  for (int i = 0; i < Size(); ++i)
    if (!FBits[static_cast<size_t>(i)]) return i;
  // An empty array gives 0 here.
  return Size();
}

}  // namespace platform
