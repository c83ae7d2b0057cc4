// Layer-name form of the mask test.
#include "core/check_layer_in_layer_mask.h"

#include "platform/core/layers.h"

namespace nk {

bool CheckLayerInLayerMask::CheckLayerName(uint32_t layerMask, std::string_view layerName) {
  int layer = Layers::NameToLayer(layerName);
  return layer >= 0 && CheckLayer(layerMask, layer);
}

}  // namespace nk
