// TBits: a growable array of bits, with the lowest clear bit found by OpenBit; indexes below 0 raise
// EBitsError "Bits index out of range".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Exception.h"
#include "platform/com/Object.h"

namespace platform {

class EBitsError : public Exception {
 public:
  using Exception::Exception;
};

class TBits : public TObject {
 public:
  int Size() const { return static_cast<int>(FBits.size()); }
  // Growing adds clear bits; shrinking drops the bits past the new size.
  void SetSize(int value);
  // A bit at or past Size reads as clear.
  bool Bits(int index) const;
  // Setting a bit past Size grows the array to index + 1.
  void SetBits(int index, bool value);
  // The index of the lowest clear bit, or Size when every bit is set.
  int OpenBit() const;

 private:
  [[noreturn]] static void IndexError();
  std::vector<bool> FBits;
};

}  // namespace platform
