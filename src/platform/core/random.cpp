// xoshiro256** streams seeded through splitmix64.
#include "platform/core/random.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/world.h"

namespace nk {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

[[noreturn]] void BadInjection(const std::string& what) {
  std::fprintf(stderr, "random: injected draw %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}
}  // namespace

void RandomStream::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (auto& s : s_) s = SplitMix(x);
  ClearInjected();
}

uint64_t RandomStream::NextU64() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomStream::Range(int min, int max) {
  if (!ints_.empty()) {
    int v = ints_.front();
    ints_.pop_front();
    const bool inRange = max <= min ? v == min : (min <= v && v < max);
    if (!inRange)
      BadInjection(std::to_string(v) + " is outside [" + std::to_string(min) + ", " + std::to_string(max) + ")");
    return v;
  }
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextU64() % span));
}

float RandomStream::Value() {
  if (!floats_.empty()) {
    float v = floats_.front();
    floats_.pop_front();
    if (!(0.0f <= v && v <= 1.0f)) BadInjection(std::to_string(v) + " is outside [0, 1]");
    return v;
  }
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float RandomStream::Range(float min, float max) {
  if (!floats_.empty()) {
    float v = floats_.front();
    floats_.pop_front();
    if (!(std::fmin(min, max) <= v && v <= std::fmax(min, max)))
      BadInjection(std::to_string(v) + " is outside [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    return v;
  }
  return min + (max - min) * Value();
}

namespace Random {
RandomStream& Stream(std::string_view name) { return World::Current().RandomNamed(name); }
int Range(int min, int max) { return Stream("default").Range(min, max); }
float Range(float min, float max) { return Stream("default").Range(min, max); }
float Value() { return Stream("default").Value(); }
}  // namespace Random

}  // namespace nk
