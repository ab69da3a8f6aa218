// Ownership of what libhivex hands out: an open hive, and the buffers it allocates for names and data.
#pragma once

#include <hivex.h>

#include <cstdlib>
#include <memory>

namespace platform {

struct THiveCloser {
  void operator()(hive_h* h) const { hivex_close(h); }
};
struct TFree {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using TOwned = std::unique_ptr<T, TFree>;

}  // namespace platform
