/*
 * Counts heap use by replacing global operator new and delete: each block's usable size, which can
 * exceed the request, joins a live total until freed, and a peak follows that total's maximum.
 */
#include "bench/heap_count.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> live_bytes{0};
std::atomic<long long> peak_bytes{0};

void CountAllocation(void* p) {
  const long long now = live_bytes += static_cast<long long>(malloc_usable_size(p));
  long long peak = peak_bytes.load();
  // A failed exchange reloads peak, so the loop ends once another thread has stored a value at
  // least as high.
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(size_t size) {
  // malloc(0) may return null, which would read as exhaustion here.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  CountAllocation(p);
  return p;
}
// GCC sees free() meet a pointer from operator new; this operator new is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  // The size must be read before free() gives the block up.
  live_bytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace kanaboshi::bench {

long long LiveHeapBytes() { return live_bytes; }

long long StartHeapPeak() {
  const long long now = live_bytes;
  peak_bytes = now;
  return now;
}

long long PeakHeapBytes() { return peak_bytes; }

}  // namespace kanaboshi::bench
