// Wall paint, posters and the rival's door in the shipped café: cans thrown by the hands at walls
// and floors, the painting quest, posters by id, the door's stages and its one stash, and what
// the save file holds of them across restarts, read back by the generic MS-NRBF reader.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "building/builder_ui.h"
#include "building/object_placer.h"
#include "building/object_remover.h"
#include "building/object_selector.h"
#include "ui/interaction_prompt.h"
#include "computers/computer_set_script.h"
#include "persistence/save_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/outline.h"
#include "platform/render/mesh_renderer.h"
#include "core/shop_item_pc.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/reader.h"
#include "player/pickables_script.h"
#include "quests/quest_manager.h"
#include "shop/paint_can_script.h"
#include "shop/paint_rack_script.h"
#include "shop/paintable_wall_script.h"
#include "shop/pintu_warnet_musang_script.h"
#include "shop/poster_controller.h"
#include "shop/wall_manager.h"
#include "shop_fixture.h"

namespace nk::test {
namespace {

// The save file as another program would read it: members looked up by name.
struct SavedFile {
  nrbf::ObjectGraph graph;
  std::string error;
  explicit SavedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    error = nrbf::Reader::Read(bytes, graph);
  }
  std::vector<nrbf::Value> List(std::string_view member) const {
    const nrbf::Value* v = graph.Member(graph.root(), member);
    std::span<const nrbf::Value> items;
    if (!v || v->IsNull() || !nrbf::GenericList::Items(graph, *v, "", items).empty()) return {};
    return {items.begin(), items.end()};
  }
  std::string Text(const nrbf::Value& v) const {
    const nrbf::Node* n = graph.Get(v, nrbf::NodeKind::String);
    return n ? n->text : "<not a string>";
  }
  std::vector<std::string> Strings(std::string_view member) const {
    std::vector<std::string> out;
    for (const nrbf::Value& v : List(member)) out.push_back(Text(v));
    return out;
  }
  // Each saved wall as "wallID=appliedPaintID".
  std::vector<std::string> Walls() const {
    std::vector<std::string> out;
    for (const nrbf::Value& v : List("ListSavedWallPaintData")) {
      const nrbf::Value* id = graph.Member(v.node(), "wallID");
      const nrbf::Value* paint = graph.Member(v.node(), "appliedPaintID");
      out.push_back((id ? Text(*id) : "?") + "=" + (paint ? Text(*paint) : "?"));
    }
    return out;
  }
  std::vector<std::string> ObjectIDs() const {
    std::vector<std::string> out;
    for (const nrbf::Value& v : List("WarnetObjects")) {
      const nrbf::Value* id = graph.Member(v.node(), "ObjectID");
      out.push_back(id ? Text(*id) : "?");
    }
    return out;
  }
};

// The players' café (its paint corner, the building next door and the rival's door).
class DecorTest : public CafeWorldTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Restart()); }
  // A fresh world on the same data folder, as a restart of the game.
  void Restart() {
    if (gm) {
      world.reset();
      Layers::Reset();
      world = std::make_unique<World>();
    }
    BootOptions options;
    options.scene = "Warnet";
    ASSERT_NO_FATAL_FAILURE(BootCafe(20240607, options));
    shop = ShopInstance::Instance();
    save = SaveLoadDataManager::Instance();
    ASSERT_TRUE(shop && save);
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
  }
  ShopInstance* shop = nullptr;
  SaveLoadDataManager* save = nullptr;
  WallManager* Walls() { return gm->GetComponent<WallManager>(); }
  PaintableWallScript* Wall(const char* id) { return Walls()->FindWall(id); }
  PaintRackScript* Rack(const char* paint) {
    for (PaintRackScript* r : world->FindObjectsOfType<PaintRackScript>())
      if (!r->_isRandom && r->data && r->data->ItemID() == paint) return r;
    return nullptr;
  }
  PintuWarnetMusangScript* Door() { return world->FindObjectsOfType<PintuWarnetMusangScript>().at(0); }
  std::vector<GameObject*> Items() {
    std::vector<GameObject*> out;
    for (Transform* t : gm->WarnetItemParent->children()) out.push_back(t->gameObject());
    return out;
  }
  template <class T>
  std::vector<T*> ItemsWith() {
    std::vector<T*> out;
    for (GameObject* go : Items())
      if (auto* c = go->GetComponent<T>()) out.push_back(c);
    return out;
  }
  // A can of the paint bought at its rack, as the hands' interact on the rack does.
  Ref<GameObject> BuyCan(const char* paint) {
    PaintRackScript* rack = Rack(paint);
    EXPECT_NE(rack, nullptr) << paint;
    if (!rack || !rack->BuyPaint()) return nullptr;
    Frames(30);  // it falls and settles on the delivery spot
    return rack->LastDelivered();
  }
  // Stands at `feet`, picks the can up through the hands, aims at `target` and throws.
  void PickUpAndThrow(GameObject* can, const Vector3& feet, const Vector3& target) {
    Vector3 c = CentreOf(can);
    fpc->transform()->SetPosition({c.x + 1.2f, 0, c.z});
    Frames(2);
    AimAt(c);
    Frames(1);
    Press("Interact");
    Seconds(0.6f);
    ASSERT_EQ(player->heldObj.Get(), can) << "the hands did not take the can";
    fpc->transform()->SetPosition(feet);
    Frames(2);
    AimAt(target);
    Frames(2);
    Press("Throw");
    ASSERT_EQ(player->heldObj.Get(), nullptr) << "the throw was refused";
  }
  std::string SavePath() const { return SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME); }
};

// The can flies from the hands into the wall in front: that wall takes the colour, the walls
// beside it keep theirs, and the can is gone; thrown at the floor it lands and stays a can.
TEST_F(DecorTest, ACanThrownAtAWallPaintsThatWallOnlyAndOneThrownAtTheFloorStaysACan) {
  PaintableWallScript* right = Wall("wall-main-right");
  PaintableWallScript* back = Wall("wall-main-back-right");
  ASSERT_TRUE(right && back);
  const Color before = back->ShownColor();
  Ref<GameObject> can = BuyCan("paint-peach");
  ASSERT_TRUE(can);
  PickUpAndThrow(can.Get(), {5.0f, 0, 8.0f}, {8.0f, 1.4f, 8.0f});
  ASSERT_TRUE(world->RunUntil(240, [&] { return !can; })) << "the can never burst";
  EXPECT_EQ(right->appliedPaintID, "paint-peach");
  EXPECT_EQ(right->ShownColor(), DataManager::Instance()->GetPaintColor("paint-peach"));
  EXPECT_EQ(back->appliedPaintID, "paint-mint-plaster");
  EXPECT_EQ(back->ShownColor(), before);
  EXPECT_TRUE(ItemsWith<PaintCanScript>().empty());

  Ref<GameObject> floorCan = BuyCan("paint-sky");
  ASSERT_TRUE(floorCan);
  PickUpAndThrow(floorCan.Get(), {-5.0f, 0, 8.0f}, {-2.5f, 0, 8.0f});
  Seconds(3);
  ASSERT_TRUE(floorCan) << "a can on the floor was used up";
  EXPECT_FALSE(floorCan->GetComponent<PaintCanScript>()->isUsed);
  EXPECT_EQ(floorCan->transform()->parent(), gm->WarnetItemParent.Get());
  EXPECT_EQ(Wall("wall-main-left")->appliedPaintID, "paint-mint-plaster");
}

// Only the four quest walls count for "Chapter1-3", each hit, the same wall again too.
TEST_F(DecorTest, EachHitOnAQuestWallCountsForThePaintingQuestAndOtherWallsNever) {
  QuestManager* quests = QuestManager::Instance();
  ASSERT_NE(quests, nullptr);
  quests->StartQuest("Chapter1-3");
  ASSERT_TRUE(quests->IsQuestStarted("Chapter1-3"));
  auto progress = [&] { return quests->GetQuestData("Chapter1-3")->CurrentProgress; };
  const int start = progress();
  struct Throw {
    const char* wall;
    Vector3 feet, target;
    int counted;
  };
  const Throw throws[] = {
      {"wall-top-quest", {-18.0f, 0, 7.5f}, {-18.0f, 1.4f, 9.97f}, 1},
      {"wall-top-quest", {-18.0f, 0, 7.5f}, {-18.0f, 1.4f, 9.97f}, 1},
      {"wall-kanan-quest", {-12.5f, 0, 5.0f}, {-10.03f, 1.4f, 5.0f}, 1},
      {"wall-main-right", {5.0f, 0, 8.0f}, {8.0f, 1.4f, 8.0f}, 0},
  };
  int expected = start;
  for (const Throw& t : throws) {
    SCOPED_TRACE(t.wall);
    Ref<GameObject> can = BuyCan("paint-mint");
    ASSERT_TRUE(can);
    PickUpAndThrow(can.Get(), t.feet, t.target);
    ASSERT_TRUE(world->RunUntil(240, [&] { return !can; }));
    EXPECT_EQ(Wall(t.wall)->appliedPaintID, "paint-mint");
    expected += t.counted;
    EXPECT_EQ(progress(), expected);
  }
}

// The walls' paint, an unthrown can and posters are saved, survive a restart and a second
// save; the file read by a generic reader carries them in the café's child order.
TEST_F(DecorTest, WallsCansAndPostersSurviveSaveRestartAndASecondSave) {
  Wall("wall-main-left")->ApplyPaint(DataManager::Instance()->GetPaintColor("paint-lilac"), "paint-lilac");
  Wall("wall-ext-back")->ApplyPaint(DataManager::Instance()->GetPaintColor("paint-yellow"), "paint-yellow");
  ASSERT_TRUE(BuyCan("paint-sky"));
  GameObject* p1 = Spawn("dekor-poster", {0, 1.6f, 11.99f});
  GameObject* p2 = Spawn("dekor-poster", {2, 1.6f, 11.99f});
  ASSERT_TRUE(p1 && p2);
  Frames(2);
  p1->GetComponent<PosterController>()->SetPosterID("poster-r-2");
  p2->GetComponent<PosterController>()->SetPosterID("poster-c-4");
  gm->SaveAll();

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "after the first save" : "after the second save");
    SavedFile file(SavePath());
    ASSERT_EQ(file.error, "");
    std::vector<std::string> walls = file.Walls();
    EXPECT_EQ(walls.size(), Walls()->_walls.size());
    EXPECT_NE(std::find(walls.begin(), walls.end(), "wall-main-left=paint-lilac"), walls.end());
    EXPECT_NE(std::find(walls.begin(), walls.end(), "wall-ext-back=paint-yellow"), walls.end());
    EXPECT_NE(std::find(walls.begin(), walls.end(), "wall-top-quest=paint-bare"), walls.end());
    EXPECT_EQ(file.Strings("ListPaintCans"), std::vector<std::string>{"paint-sky"});
    EXPECT_EQ(file.Strings("ListPosters"), (std::vector<std::string>{"poster-r-2", "poster-c-4"}));
    std::vector<std::string> ids = file.ObjectIDs();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "paint-can"), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "dekor-poster"), 2);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(Wall("wall-main-left")->appliedPaintID, "paint-lilac");
    EXPECT_EQ(Wall("wall-main-left")->ShownColor(), DataManager::Instance()->GetPaintColor("paint-lilac"));
    EXPECT_EQ(Wall("wall-ext-back")->ShownColor(), DataManager::Instance()->GetPaintColor("paint-yellow"));
    auto cans = ItemsWith<PaintCanScript>();
    ASSERT_EQ(cans.size(), 1u);
    EXPECT_EQ(cans[0]->PaintID(), "paint-sky");
    EXPECT_EQ(cans[0]->paintCanMesh->EffectiveColor(0), DataManager::Instance()->GetPaintColor("paint-sky"));
    auto posters = ItemsWith<PosterController>();
    ASSERT_EQ(posters.size(), 2u);
    EXPECT_EQ(posters[0]->PosterID(), "poster-r-2");
    EXPECT_EQ(posters[0]->ShownTexture(), DataManager::Instance()->GetPosterTexture("poster-r-2"));
    EXPECT_EQ(posters[1]->ShownTexture(), DataManager::Instance()->GetPosterTexture("poster-c-4"));
    EXPECT_NE(posters[0]->ShownTexture(), nullptr);
    gm->SaveAll();
  }
}

// An older file with placed posters and cans but no id lists loses none of them: they come back
// with their template's ids, and the next save writes those ids.
TEST_F(DecorTest, ASaveWithoutDecorationListsLoadsItsPostersAndCansWithNothingLost) {
  auto* r = save->GetPlayerSaveData();
  ASSERT_NE(r, nullptr);
  r->WarnetObjects = std::make_shared<std::vector<WarnetObjectData>>();
  r->WarnetObjects->emplace_back("dekor-poster", Vector3(1, 1.6f, 11.99f), Quaternion(1, 0, 0, 0));
  r->WarnetObjects->emplace_back("paint-can", Vector3(2, 0.1f, 6), Quaternion(1, 0, 0, 0));
  r->ListPosters = nullptr;
  r->ListPaintCans = std::make_shared<std::vector<std::string>>();
  r->ListSavedWallPaintData = nullptr;
  ASSERT_TRUE(save->Save());
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_EQ(ItemsWith<PosterController>().size(), 1u);
  ASSERT_EQ(ItemsWith<PaintCanScript>().size(), 1u);
  EXPECT_EQ(ItemsWith<PosterController>()[0]->PosterID(), "poster-c-1");
  EXPECT_EQ(Wall("wall-main-left")->appliedPaintID, "paint-mint-plaster");
  gm->SaveAll();
  SavedFile file(SavePath());
  ASSERT_EQ(file.error, "");
  EXPECT_EQ(file.Strings("ListPosters"), std::vector<std::string>{"poster-c-1"});
  EXPECT_EQ(file.Strings("ListPaintCans"), std::vector<std::string>{"paint-white"});
  EXPECT_EQ(file.ObjectIDs(), (std::vector<std::string>{"dekor-poster", "paint-can"}));
}

// A poster's picture is its id's: the rare list first, nothing for an unknown id; a special
// poster shows its placed picture, with "drama", only the first time it is placed.
TEST_F(DecorTest, APosterShowsItsIdsPictureAndASpecialOneSwitchesOnceWhenPlaced) {
  GameObject* go = Spawn("dekor-poster", {0, 1.6f, 11.99f});
  Frames(2);
  auto* poster = go->GetComponent<PosterController>();
  DataManager* data = DataManager::Instance();
  EXPECT_EQ(poster->ShownTexture(), data->GetPosterTexture("poster-c-1"));
  poster->SetPosterID("no-such-poster");
  EXPECT_EQ(poster->ShownTexture(), nullptr);
  poster->SetIsSpecial(true);
  poster->SetPosterID("poster-c-2");
  poster->SetSpecialPosterID("poster-r-3");
  auto dramas = [&] {
    const auto& log = world->Service<AudioSystem>().log();
    return std::count_if(log.begin(), log.end(), [](const AudioPlayRecord& r) { return r.clip == "drama"; });
  };
  const auto before = dramas();
  player->PlaceObject(go, true);
  EXPECT_EQ(poster->PosterID(), "poster-r-3");
  EXPECT_EQ(poster->ShownTexture(), data->GetPosterTexture("poster-r-3"));
  EXPECT_FALSE(poster->IsSpecial());
  player->PlaceObject(go, true);
  Frames(2);
  EXPECT_EQ(dramas(), before + 1);
}

// With hitToBreak 6 the door shows intact, damaged, heavily damaged by thirds and breaks at the
// sixth blow exactly; its stash appears once, never again after a restart.
TEST_F(DecorTest, TheDoorBreaksAtExactlyHitToBreakAndSpawnsItsStashOnceEvenAfterARestart) {
  PintuWarnetMusangScript* door = Door();
  ASSERT_EQ(door->hitToBreak, 6);
  const int expected[] = {PintuWarnetMusangScript::INTACT,          PintuWarnetMusangScript::DAMAGED,
                          PintuWarnetMusangScript::DAMAGED,         PintuWarnetMusangScript::HEAVILY_DAMAGED,
                          PintuWarnetMusangScript::HEAVILY_DAMAGED, PintuWarnetMusangScript::BROKEN};
  EXPECT_EQ(door->ShownStage(), PintuWarnetMusangScript::INTACT);
  const size_t itemsBefore = Items().size();
  // Through the hands' punch, aimed at the door from the street.
  fpc->transform()->SetPosition({11, 0, -11.5f});
  for (int blow = 0; blow < 6; ++blow) {
    SCOPED_TRACE("blow " + std::to_string(blow + 1));
    EXPECT_EQ(Items().size(), itemsBefore) << "the stash came early";
    AimAt({11, 1.2f, -13.1f});
    Frames(1);
    player->Punch();
    ASSERT_TRUE(world->RunUntil(120, [&] { return player->readyToHit; }));
    Frames(2);
    EXPECT_EQ(door->ShownStage(), expected[blow]);
  }
  EXPECT_TRUE(door->IsBroken());
  EXPECT_FALSE(door->coll->enabled());
  const size_t stash = door->_objectsToSpawn.size();
  ASSERT_GT(stash, 0u);
  EXPECT_EQ(Items().size(), itemsBefore + stash);
  door->HitDoor(1);
  Frames(2);
  EXPECT_EQ(Items().size(), itemsBefore + stash) << "a second stash";
  gm->SaveAll();

  ASSERT_NO_FATAL_FAILURE(Restart());
  PintuWarnetMusangScript* again = Door();
  EXPECT_EQ(again->ShownStage(), PintuWarnetMusangScript::BROKEN);
  EXPECT_FALSE(again->coll->enabled());
  EXPECT_EQ(Items().size(), itemsBefore + stash) << "the stash came back twice";
  // The player walks through the empty doorway into the rival's room.
  fpc->transform()->SetPosition({11, 0, -11.5f});
  Frames(2);
  EXPECT_TRUE(WalkTowards([] { return Vector3(11, 0, -15.5f); }, 0.5f, 6));
}

// The remover outlines only the café's placed items: a wall, a paint rack, the operator's
// desk and a customer are never chosen; deleting a set's monitor takes the set off the list.
TEST_F(DecorTest, TheRemoverChoosesOnlyPlacedItemsAndDeletingASetsPartUnregistersTheSet) {
  Pc pc = BuildPc({3, 0, 6});
  ASSERT_TRUE(pc.set);
  ASSERT_EQ(gm->ComputerSets().size(), 1u);
  ObjectRemover* remover = player->GetComponent<ObjectRemover>();
  ASSERT_NE(remover, nullptr);
  remover->Activate(true);
  struct Aim {
    const char* what;
    Vector3 feet, at;
    bool chosen;
  };
  const Aim aims[] = {
      {"the right wall", {5.5f, 0, 9}, {8.1f, 1.5f, 9}, false},
      {"a paint rack", {-6.2f, 0, 6.2f}, {-7.8f, 1.2f, 6.2f}, false},
      {"the operator's desk", {-5.6f, 0, 4.2f}, {-5.6f, 0.6f, 2.4f}, false},
      {"the set's monitor", {3, 0, 4.0f}, CentreOf(pc.monitor.Get()), true},
  };
  for (const Aim& a : aims) {
    SCOPED_TRACE(a.what);
    fpc->transform()->SetPosition(a.feet);
    Frames(2);
    AimAt(a.at);
    Frames(2);
    remover->UpdateSelection();
    EXPECT_EQ(static_cast<bool>(remover->selected_object), a.chosen);
  }
  EXPECT_EQ(remover->selected_object.Get(), pc.monitor.Get());
  EXPECT_NE(pc.monitor->GetComponent<Outline>(), nullptr);
  ASSERT_TRUE(remover->RemoveSelected());
  Frames(5);
  EXPECT_FALSE(pc.monitor);
  EXPECT_TRUE(gm->ComputerSets().empty()) << "the set stayed registered without its monitor";
}

// A bought paint can and a bought poster are saved under their catalogue build items and come
// back after a restart.
TEST_F(DecorTest, ABoughtCanAndABoughtPosterComeBackAfterARestart) {
  ASSERT_TRUE(BuyCan("paint-lilac"));
  gm->SetMoney(100000);
  shop->ChangeShopTabIndex(8);
  bool bought = false;
  for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot)
    if (shop->ItemAt(8, slot) && shop->ItemAt(8, slot)->ItemID() == "dekor-poster") bought = shop->PurchaseItem(slot);
  ASSERT_TRUE(bought);
  Frames(30);
  gm->SaveAll();
  ASSERT_NO_FATAL_FAILURE(Restart());
  auto cans = ItemsWith<PaintCanScript>();
  ASSERT_EQ(cans.size(), 1u);
  EXPECT_EQ(cans[0]->PaintID(), "paint-lilac");
  EXPECT_EQ(ItemsWith<PosterController>().size(), 1u);
  for (GameObject* go : Items()) EXPECT_NE(PickablesScript::SavedNameOf(go), "") << go->name();
}

// The prompt above the hands names what the decorating controls do: at a rack, with a can in
// the hands, in removal mode and with a menu item's ghost.
TEST_F(DecorTest, ThePromptNamesTheDecoratingControls) {
  auto prompts = world->FindObjectsOfType<InteractionPrompt>();
  ASSERT_EQ(prompts.size(), 1u);
  auto english = [&] {
    std::vector<std::string> p = prompts[0]->PromptFor(player);
    return p.empty() ? std::string() : p[0];
  };
  fpc->transform()->SetPosition({-6.4f, 0, 6.2f});
  AimAt({-7.8f, 1.2f, 6.2f});
  Frames(2);
  EXPECT_EQ(english(), "{Interact}: buy a can of paint");
  fpc->transform()->SetPosition({-6.4f, 0, 11.0f});
  AimAt({-7.8f, 1.2f, 11.0f});
  Frames(2);
  EXPECT_EQ(english(), "{Interact}: a free can of paint for an ad");

  Ref<GameObject> can = BuyCan("paint-sky");
  ASSERT_TRUE(can);
  Vector3 c = CentreOf(can.Get());
  fpc->transform()->SetPosition({c.x + 1.2f, 0, c.z});
  AimAt(c);
  Frames(1);
  Press("Interact");
  Seconds(0.6f);
  ASSERT_EQ(player->heldObj.Get(), can.Get());
  fpc->transform()->SetPosition({5.0f, 0, 6.0f});
  AimAt({8.1f, 1.5f, 6.0f});
  Frames(3);
  EXPECT_EQ(english(), "{Throw}: throw at a wall to paint it");
  Press("Throw");
  ASSERT_TRUE(world->RunUntil(240, [&] { return !can; }));

  auto* remover = player->GetComponent<ObjectRemover>();
  remover->Activate(true);
  Frames(2);
  EXPECT_EQ(english(), "Aim at a placed item to remove it   {RemoveMode}: stop removing");
  remover->Activate(false);

  auto* menu = player->GetComponent<ObjectSelector>();
  menu->Toggle(true);
  menu->builderUI->CollapseMenu();
  fpc->transform()->SetPosition({0, 0, 3});
  fpc->SetLookAngles(40, 0);
  ASSERT_TRUE(world->RunUntil(60, [&] { return placer->isOnSurface && !placer->isGhostColliding; }));
  EXPECT_EQ(english().rfind("{Place}: buy and place", 0), 0u) << english();
}

}  // namespace
}  // namespace nk::test
