// Whether a layer is in a layer mask.
#pragma once
#include <cstdint>
#include <string_view>

namespace nk {

struct CheckLayerInLayerMask {
  // Bit (layer mod 32) of the mask.
  static bool CheckLayer(uint32_t layerMask, int layer) {
    return (layerMask & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
  }
  // The same test for the layer the name stands for; false for an unknown name.
  static bool CheckLayerName(uint32_t layerMask, std::string_view layerName);
};

}  // namespace nk
