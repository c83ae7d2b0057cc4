// Global operator new and delete, counted. One allocation more or less does not matter to the
// tests: they compare megabytes.
#include "alloc_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The allocator's own header in front of each block (glibc, 64-bit).
constexpr std::size_t kHeader = 8;
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Counted(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const std::size_t size = malloc_usable_size(p) + kHeader;
  const std::size_t live = g_live.fetch_add(size) + size;
  std::size_t peak = g_peak.load();
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void Uncounted(void* p) noexcept {
  if (!p) return;
  g_live.fetch_sub(malloc_usable_size(p) + kHeader);
  std::free(p);
}

}  // namespace

// Every form that pairs with the plain deletes, so that no block is freed by another allocator
// than the one that made it (the library's temporary buffers use the nothrow form).
void* operator new(std::size_t n) { return Counted(n); }
void* operator new[](std::size_t n) { return Counted(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Counted(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Uncounted(p); }

namespace nk::test {

std::size_t AllocMeter::Live() { return g_live.load(); }
std::size_t AllocMeter::Peak() { return g_peak.load(); }
void AllocMeter::ResetPeak() { g_peak.store(g_live.load()); }

}  // namespace nk::test
