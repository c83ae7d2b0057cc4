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
}  // namespace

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
  auto& t = Table();
  for (auto& s : t) s.clear();
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
}

}  // namespace nk::Layers
