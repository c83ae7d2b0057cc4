// LanguageTextures: captions painted into textures (the shop's icons) in the chosen language.
#pragma once
#include "persistence/language.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace nk {

class LanguageTextures : public Component {
  NK_COMPONENT(LanguageTextures)
 public:
  // Every texture of the world with a caption per language shows the one for `lang`.
  static void Apply(World& world, Language lang);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<LanguageTextures>& t);

 private:
  Subscription languageChanged_;
};

}  // namespace nk
