// Seeded random streams. Each subsystem draws from its own named stream so that a new draw
// in one does not reshuffle the others; tests can inject the next draws.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>

namespace nk {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // Whole number in [min, max); min when max <= min.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  uint64_t NextU64();

  // The next Range(int, int) calls return these values. A value outside the range that call
  // asks for is a broken test, not a draw: it ends the program with a message instead of
  // reaching code that indexes with it.
  void InjectInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
  // The next Range(float, float) and Value() calls return these values, checked the same way.
  void InjectFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
  void ClearInjected() {
    ints_.clear();
    floats_.clear();
  }

 private:
  uint64_t s_[4];
  std::deque<int> ints_;
  std::deque<float> floats_;
};

namespace Random {
// The named stream of the current world.
RandomStream& Stream(std::string_view name);
// The world's general stream.
int Range(int min, int max);
float Range(float min, float max);
float Value();
}  // namespace Random

}  // namespace nk
