// Counts the heap this test program takes through operator new, so tests can hold the save
// reader to its memory bounds with what is really allocated, not with its own accounting.
#pragma once
#include <cstddef>

namespace nk::test {

class AllocMeter {
 public:
  // Bytes allocated and not yet freed (allocator blocks as malloc_usable_size reports them).
  static std::size_t Live();
  // The most Live() has been since the last ResetPeak().
  static std::size_t Peak();
  static void ResetPeak();
};

}  // namespace nk::test
