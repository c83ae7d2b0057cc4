// The layer-name table; the scene data replaces the defaults at load.
#include "platform/core/layers.h"

#include <cstdint>

namespace nk::Layers {
namespace {
std::array<std::string, 32>& Table() {
  static std::array<std::string, 32> t = [] {
    std::array<std::string, 32> d;
    d[0] = "Default";
    d[1] = "TransparentFX";
    d[2] = "Ignore Raycast";
    d[4] = "Water";
    d[5] = "UI";
    return d;
  }();
  return t;
}
std::array<uint32_t, 32>& Matrix() {
  static std::array<uint32_t, 32> m = [] {
    std::array<uint32_t, 32> d;
    d.fill(0xffffffffu);
    return d;
  }();
  return m;
}

std::vector<std::string>& Tags() {
  static std::vector<std::string> t{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                    "GameController"};
  return t;
}
}  // namespace

bool Collides(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (Matrix()[static_cast<size_t>(a)] >> b) & 1u;
}

void SetCollides(int a, int b, bool value) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = Matrix();
  if (value) {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
  } else {
    m[static_cast<size_t>(a)] &= ~(1u << b);
    m[static_cast<size_t>(b)] &= ~(1u << a);
  }
}

bool IsTag(std::string_view tag) {
  for (const auto& t : Tags())
    if (t == tag) return true;
  return false;
}

void AddTag(std::string tag) {
  if (!IsTag(tag)) Tags().push_back(std::move(tag));
}

int NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  auto& t = Table();
  for (int i = 0; i < 32; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer > 31) return none;
  return Table()[static_cast<size_t>(layer)];
}

void SetName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  Table()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

void Reset() {
  Matrix().fill(0xffffffffu);
  Tags() = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
  auto& t = Table();
  for (auto& s : t) s.clear();
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
}

}  // namespace nk::Layers
