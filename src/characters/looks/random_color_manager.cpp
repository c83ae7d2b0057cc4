// RandomColorManager: random picks from the café's skin and hair palettes.
#include "characters/looks/random_color_manager.h"

#include "characters/looks/look_paint.h"
#include "core/game_manager.h"
#include "platform/core/random.h"

namespace nk {

void RandomColorManager::Reflect(TypeBuilder<RandomColorManager>& t) {
  t.Default("skinColors", &RandomColorManager::skinColors);
  t.Default("hairColors", &RandomColorManager::hairColors);
}
NK_REGISTER_COMPONENT(RandomColorManager)

namespace {

Color Pick(const std::vector<Color>& palette) {
  if (palette.empty()) return Color::White();
  return palette[Random::Stream(looks::STREAM).Range(0, static_cast<int>(palette.size()))];
}

}  // namespace

Color RandomColorManager::GetRandomSkinColor() const { return Pick(skinColors); }
Color RandomColorManager::GetRandomHairColor() const { return Pick(hairColors); }

RandomColorManager* RandomColorManager::Current() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->randomColorManager.Get() : nullptr;
}

}  // namespace nk
