// The catalogue's data rules over a loaded data folder (see catalogue_check.h).
#include "catalogue/catalogue_check.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/paint_data_item.h"
#include "core/shop_item_pc.h"
#include "platform/core/asset.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/game_data.h"
#include "platform/scene/template_registry.h"
#include "player/pickables_script.h"
#include "shop/shop_instance.h"
#include "shop/shop_item_unlockable.h"
#include "ui/language_text.h"

namespace nk::test {
namespace {

// The tag each part tab's objects carry, which is how a computer set tells the parts apart.
const char* const PART_TAB_TAGS[ShopInstance::PC_TAB_COUNT] = {"Tower", "Monitor", "Keyboard", "Table", "Mouse", "Chair"};

class Checker {
 public:
  Checker(World& world, std::vector<std::string>& out) : world_(world), assets_(world.Service<AssetDatabase>()), out_(out) {}

  void Run() {
    Catalogue();
    for (BuildItem* b : assets_.All<BuildItem>()) Build(*b);
    for (ShopItemPC* s : assets_.All<ShopItemPC>()) Shop(*s);
    for (ShopItemUnlockable* u : assets_.All<ShopItemUnlockable>()) {
      Icon(u->id(), u->Icon());
      Texts(u->id() + " descriptions", u->ItemDescriptions);
    }
    for (PaintDataItem* p : assets_.All<PaintDataItem>()) {
      Icon(p->id(), p->Icon());
      if (p->Price() <= 0) Problem(p->id() + " has no price");
    }
    UniqueItemIds();
    Tiers();
    auto& templates = world_.Service<TemplateRegistry>();
    for (const std::string& name : templates.Names()) {
      GameObject* root = templates.Find(name);
      if (!root) continue;
      for (auto* shop : root->GetComponentsInChildren<ShopInstance>(true)) Tabs(name, *shop);
      for (auto* text : root->GetComponentsInChildren<LanguageText>(true))
        if (std::any_of(text->stringText.begin(), text->stringText.end(), [](const std::string& s) { return !s.empty(); }))
          Texts("template " + name + " text '" + text->stringText.front() + "'", text->stringText);
    }
  }

 private:
  void Problem(std::string text) { out_.push_back(std::move(text)); }

  void Icon(const std::string& owner, const std::string& icon) {
    if (icon.empty()) Problem(owner + " has no icon");
    else if (!assets_.FindAs<Texture>(icon)) Problem(owner + ": icon '" + icon + "' does not exist");
  }
  // Texts the player reads come in English and Indonesian, in that order.
  void Texts(const std::string& owner, const std::vector<std::string>& texts) {
    if (texts.size() != 2 || texts[0].empty() || texts[1].empty())
      Problem(owner + " needs an English and an Indonesian text");
  }

  // Every build item must be in a scene catalogue, or a placed copy is dropped from the save
  // when the café is loaded again.
  void Catalogue() {
    auto& templates = world_.Service<TemplateRegistry>();
    bool found = false;
    for (const std::string& name : templates.Names()) {
      GameObject* root = templates.Find(name);
      DataManager* data = root ? root->GetComponent<DataManager>() : nullptr;
      if (!data) continue;
      found = true;
      for (const auto& b : data->_buildItems) {
        if (!b) continue;
        if (!catalogued_.insert(b->id()).second) Problem("catalogue " + name + " lists " + b->id() + " twice");
      }
      std::set<std::string> posters;
      for (const auto* list : {&data->_posterRareDatas, &data->_posterCommonDatas})
        for (const PosterData& p : *list) {
          if (!posters.insert(p.PosterID()).second) Problem("catalogue " + name + " has poster " + p.PosterID() + " twice");
          if (!p.PosterTexture()) Problem("poster " + p.PosterID() + " has no picture");
        }
      std::set<std::string> paints;
      for (const auto& p : data->_paintDatas)
        if (p && !paints.insert(p->ItemID()).second) Problem("catalogue " + name + " has paint " + p->ItemID() + " twice");
    }
    if (!found) Problem("no template carries the catalogue (DataManager)");
  }

  void Build(const BuildItem& b) {
    const std::string& id = b.id();
    if (!catalogued_.count(id)) Problem(id + " is not in the catalogue");
    Icon(id, b.UiPicture);
    if (!b.Template) {
      Problem(id + " has no template");
    } else {
      auto* pick = b.Template->GetComponent<PickablesScript>();
      if (!pick) Problem(id + ": its object cannot be picked up");
      else if (pick->itemToPlace.Get() != &b)
        Problem(id + ": its object is saved as '" + (pick->itemToPlace ? pick->itemToPlace->id() : "") + "'");
    }
    if (!b.ghostCache) {
      Problem(id + " has no ghost");
      return;
    }
    auto colliders = b.ghostCache->GetComponentsInChildren<Collider>(true);
    if (colliders.empty()) Problem(id + ": its ghost has no trigger collider");
    for (Collider* c : colliders)
      if (!c->isTrigger) Problem(id + ": its ghost has a solid collider on " + c->gameObject()->name());
    if (b.ghostCache->GetComponentsInChildren<MeshRenderer>(true).empty()) Problem(id + ": its ghost has no mesh renderer");
  }

  void Shop(const ShopItemPC& s) {
    const std::string& id = s.id();
    Icon(id, s.Icon());
    Texts(id + " names", s.ItemNames());
    if (s.Price() <= 0) Problem(id + " has no price");
    auto* build = assets_.FindAs<BuildItem>(s.ItemID());
    if (!build) {
      Problem(id + " sells '" + s.ItemID() + "', which is no build item");
      return;
    }
    if (!s.ItemTemplate) {
      Problem(id + " delivers nothing");
    } else if (s.ItemTemplate.Get() != build->Template.Get()) {
      Problem(id + " delivers another object than " + build->id() + " places");
    } else if (auto* pick = s.ItemTemplate->GetComponent<PickablesScript>(); pick && pick->Shopitem.Get() != &s) {
      Problem(id + ": its object is refunded as '" + (pick->Shopitem ? pick->Shopitem->id() : "") + "'");
    }
  }

  // The console's buy command and the save's owned skills find items by this id.
  void UniqueItemIds() {
    std::map<std::string, std::string> seen;
    for (ShopItems* s : assets_.All<ShopItems>()) {
      auto [it, fresh] = seen.emplace(s->ItemID(), s->id());
      if (!fresh) Problem("item id " + s->ItemID() + " is sold by both " + it->second + " and " + s->id());
    }
  }

  // A part's tier is the number in its id: each tier costs more and adds more than the one below.
  void Tiers() {
    static const std::regex TIERED("(table|chair|monitor|keyboard|tower|mouse)-([0-9]+)");
    std::map<std::string, std::map<int, const ShopItemPC*>> kinds;
    for (ShopItemPC* s : assets_.All<ShopItemPC>()) {
      std::smatch m;
      if (std::regex_match(s->ItemID(), m, TIERED)) kinds[m[1]].emplace(std::stoi(m[2]), s);  // the first record of a tier
    }
    for (const auto& [kind, tiers] : kinds) {
      const ShopItemPC* below = nullptr;
      for (const auto& [tier, item] : tiers) {
        if (below && item->Price() <= below->Price()) Problem(item->id() + " costs no more than " + below->id());
        if (below && item->Bonus() <= below->Bonus()) Problem(item->id() + " adds no more bonus than " + below->id());
        below = item;
      }
    }
  }

  void Tabs(const std::string& owner, ShopInstance& shop) {
    const std::vector<Ref<ShopItemPC>>* tabs[ShopInstance::TAB_COUNT] = {
        &shop.CasingShopItems,   &shop.MonitorShopItems,  &shop.KeyboardShopItems, &shop.MejaShopItems,
        &shop.MouseShopItems,    &shop.BangkuItems,       &shop.DecorationItems,   &shop.DecorationItems2,
        &shop.DecorationItems3,  &shop.DecorationItems4,  &shop.DecorationItems5,  &shop.DecorationItems6};
    std::set<const ShopItemPC*> shown;
    for (int t = 0; t < ShopInstance::TAB_COUNT; ++t) {
      std::string tab = owner + " tab " + std::to_string(t + 1);
      if (static_cast<int>(tabs[t]->size()) != ShopInstance::SLOT_COUNT)
        Problem(tab + " holds " + std::to_string(tabs[t]->size()) + " items, not " + std::to_string(ShopInstance::SLOT_COUNT));
      const ShopItemPC* left = nullptr;
      for (const auto& ref : *tabs[t]) {
        const ShopItemPC* item = ref.Get();
        if (!item) {
          Problem(tab + " has an empty slot");
          continue;
        }
        if (!shown.insert(item).second) Problem(tab + " shows " + item->id() + " again");
        GameObject* object = item->ItemTemplate.Get();
        bool part = object && std::any_of(std::begin(PART_TAB_TAGS), std::end(PART_TAB_TAGS),
                                          [&](const char* tag) { return object->CompareTag(tag); });
        if (t < ShopInstance::PC_TAB_COUNT) {
          if (object && !object->CompareTag(PART_TAB_TAGS[t]))
            Problem(tab + ": " + item->id() + " is not a " + PART_TAB_TAGS[t]);
          if (left && item->Price() <= left->Price()) Problem(tab + ": " + item->id() + " is not dearer than the slot before");
          left = item;
        } else if (part) {
          Problem(tab + ": " + item->id() + " is a computer part on a decoration tab");
        }
      }
    }
  }

  World& world_;
  AssetDatabase& assets_;
  std::vector<std::string>& out_;
  std::set<std::string> catalogued_;
};

}  // namespace

std::vector<std::string> CheckCatalogue(World& world, const std::filesystem::path& root) {
  std::vector<std::string> out;
  LoadResult r = GameData::LoadAll(world, root);
  if (!r.ok()) {
    out.push_back("load: " + r.Text());
    return out;
  }
  Checker(world, out).Run();
  return out;
}

}  // namespace nk::test
