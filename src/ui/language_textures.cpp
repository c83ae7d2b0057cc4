// Texture captions following the save manager's language switch while the component is active.
#include "ui/language_textures.h"

#include "persistence/save_load_data_manager.h"
#include "platform/core/asset.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"

namespace nk {

void LanguageTextures::Apply(World& world, Language lang) {
  const auto index = static_cast<size_t>(lang);
  for (Texture* t : world.Service<AssetDatabase>().All<Texture>()) {
    if (t->texts.empty()) continue;
    // A pair short of a language keeps its first (English) caption.
    t->text = t->texts[index < t->texts.size() ? index : 0];
  }
}

void LanguageTextures::OnEnable() {
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  if (!save) return;
  World* w = gameObject()->world();
  Apply(*w, save->GetLanguage());
  languageChanged_ = Subscription(save->onLanguagedChanged.listeners(), [w](Language lang) { Apply(*w, lang); });
}

void LanguageTextures::OnDisable() { languageChanged_.Reset(); }

void LanguageTextures::Reflect(TypeBuilder<LanguageTextures>&) {}

NK_REGISTER_COMPONENT(LanguageTextures)

}  // namespace nk
