// Fixture for the computer-set tests: a hub, a billing list, a spawner whose visitors are
// inactive stand-ins (their own scripts never run, so each test moves them by hand), and
// tables and parts built in code on a real physics floor.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/guru_npc_script.h"
#include "computers/billing_entry.h"
#include "computers/billing_manager.h"
#include "computers/computer_set_script.h"
#include "computers/monitor_screen_script.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/asset.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/layer_file.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"
#include "support/test_world.h"
#include "ui/language_text.h"

namespace nk::test {

// One table with its parts, as built by SetTest::BuildSet.
struct SetParts {
  GameObject* table = nullptr;
  ComputerSetScript* set = nullptr;
  GameObject* chair = nullptr;
  GameObject* monitor = nullptr;
  GameObject* keyboard = nullptr;
  GameObject* tower = nullptr;
  GameObject* mouse = nullptr;
};

class SetTest : public WorldTest {
 protected:
  SetTest() {
    LayerFile::Load(std::string(NK_SOURCE_DATA_DIR) + "/layers.json");
    SaveLoadDataManager::Instance()->Load();
    auto& db = world->Service<AssetDatabase>();
    for (const char* id : {"wp-off", "wp-wait", "wp-game-1", "wp-game-2"}) {
      auto t = std::make_unique<Texture>();
      t->SetId(id);
      textures.push_back(static_cast<Texture*>(db.Add(std::move(t))));
    }
    auto mesh = Mesh::CreateBox({0.5f, 0.4f, 0.1f});
    mesh->SetId("monitor-mesh");
    monitorMesh = static_cast<Mesh*>(db.Add(std::move(mesh)));
    auto mat = std::make_unique<Material>();
    mat->SetId("mat");
    material = static_cast<Material*>(db.Add(std::move(mat)));

    GameObject* clockObject = GameObject::Create("Clock");
    clock = clockObject->AddComponent<DayNightManager>();

    MakeSpawner();
    MakeBillingManager();

    GameObject* hub = GameObject::Create("GameManager");
    hub->SetActive(false);
    gm = hub->AddComponent<GameManager>();
    gm->_billings = {Billing{60, 50, 400}, Billing{90, 50, 1000}, Billing{120, 90, 750}};
    gm->offWallpaper = "wp-off";
    gm->waitBillingWallpaper = "wp-wait";
    gm->inUseWallpaper = {"wp-game-1", "wp-game-2"};
    gm->dayNightManager = clock;
    gm->customerSpawner = spawner;
    gm->WarnetItemParent = GameObject::Create("WarnetItems")->transform();
    hub->SetActive(true);

    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    Frames(1);
    clock->SetIsNight(false);
  }
  ~SetTest() override { Layers::Reset(); }

  // ---- catalogue
  ShopItemPC* Item(float bonus) {
    auto item = std::make_unique<ShopItemPC>();
    item->SetId("part-" + std::to_string(++itemCount));
    item->_bonus = bonus;
    item->_price = 1000;
    return static_cast<ShopItemPC*>(world->Service<AssetDatabase>().Add(std::move(item)));
  }

  // ---- objects
  GameObject* Pickable(const std::string& name, const std::string& tag, const Vector3& at, const Vector3& size,
                       float bonus, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : gm->WarnetItemParent.Get());
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->center = {0, size.y * 0.5f, 0};
    go->AddComponent<Rigidbody>()->mass = 2;
    go->AddComponent<PickablesScript>()->Shopitem = Item(bonus);
    return go;
  }

  GameObject* Chair(const Vector3& at, float bonus = 1) {
    GameObject* c = Pickable("Chair", "Chair", at, {0.46f, 0.48f, 0.46f}, bonus);
    const std::vector<std::pair<const char*, Vector3>> points = {{"SitPosition", {0, 0, 0.05f}},
                                                                 {"BocahSMPSitPosition", {0, 0, 0.08f}},
                                                                 {"BocahPos1", {-0.75f, 0, 0.25f}},
                                                                 {"BocahPos2", {0.75f, 0, 0.25f}}};
    for (const auto& [name, pos] : points) {
      GameObject* p = GameObject::Create(name, c->transform());
      p->transform()->SetLocalPosition(pos);
    }
    return c;
  }

  GameObject* Monitor(const Vector3& at, float bonus = 1) {
    GameObject* m = Pickable("Monitor", "Monitor", at, {0.5f, 0.43f, 0.14f}, bonus);
    auto* r = m->AddComponent<MeshRenderer>();
    r->mesh = monitorMesh;
    r->SetSharedMaterials({material, material});
    auto* screen = m->AddComponent<MonitorScreenScript>();
    screen->mesh = r;
    screen->screenMatIdx = 1;
    screen->imgChangeDur = 5;
    return m;
  }

  // A table at `at` whose set volume reaches over its top and the chair's place in front (-z).
  SetParts Table(const Vector3& at, float bonus = 1) {
    SetParts s;
    s.table = Pickable("Table", "Table", at, {1.2f, 0.75f, 0.7f}, bonus);
    s.table->GetComponent<Rigidbody>()->mass = 15;
    GameObject* volume = GameObject::Create("ComputerSet", s.table->transform());
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1.3f, 1.3f, 1.5f};
    box->center = {0, 0.65f, -0.35f};
    // The checklist's rows (child 0 "missing", child 1 "present") and the number label.
    GameObject* checklist = GameObject::Create("Checklist", volume->transform());
    checklist->transform()->SetLocalPosition({0, 1.0f, 0});
    GameObject* low = GameObject::Create("CanvasLow", volume->transform());
    low->transform()->SetLocalPosition({0, 1.0f, 0});
    GameObject* high = GameObject::Create("CanvasHigh", volume->transform());
    high->transform()->SetLocalPosition({0, 1.45f, 0});
    std::vector<Image*> rows;
    for (const char* row : {"Chair", "Monitor", "Keyboard", "Tower", "Mouse"}) {
      GameObject* r = GameObject::Create(row, checklist->transform());
      rows.push_back(r->AddComponent<Image>());
      GameObject::Create("Missing", r->transform());
      GameObject::Create("Present", r->transform());
    }
    GameObject* label = GameObject::Create("TableNumber", volume->transform());
    label->SetActive(false);
    Text* number = GameObject::Create("Number", label->transform())->AddComponent<Text>();
    s.set = volume->AddComponent<ComputerSetScript>();
    s.set->canvas = checklist;
    s.set->canvasLowPos = low->transform();
    s.set->canvasHighPos = high->transform();
    s.set->chairImg = rows[0];
    s.set->monitorImg = rows[1];
    s.set->keyboardImg = rows[2];
    s.set->towerImg = rows[3];
    s.set->mouseImg = rows[4];
    s.set->tableNumCanvas = {label};
    s.set->tableNumText = {number};
    s.set->berantemEffectTemplate = fightEffect;
    return s;
  }

  // A complete set around a table at `at`, settled and registered.
  SetParts BuildSet(const Vector3& at, float bonus = 1) {
    SetParts s = Table(at, bonus);
    s.chair = Chair(at + Vector3{0, 0, -0.6f}, bonus);
    s.monitor = Monitor(at + Vector3{0, 0.76f, 0.1f}, bonus);
    s.keyboard = Pickable("Keyboard", "Keyboard", at + Vector3{0, 0.76f, -0.15f}, {0.44f, 0.03f, 0.14f}, bonus);
    s.tower = Pickable("Tower", "Tower", at + Vector3{0.4f, 0.76f, 0.1f}, {0.2f, 0.44f, 0.42f}, bonus);
    s.mouse = Pickable("Mouse", "Mouse", at + Vector3{0.3f, 0.76f, -0.25f}, {0.06f, 0.03f, 0.1f}, bonus);
    Frames(20);
    EXPECT_TRUE(s.set->IsMade) << "the six parts should make a PC";
    return s;
  }

  // Runs frames until the set has called its customer (at most 3 s: the countdown is 0 to 2 s).
  CustomerNPCScript* CallCustomer(ComputerSetScript* set) {
    world->RunUntil(180, [set] { return set->State() == PCState::Reserved; });
    EXPECT_EQ(set->State(), PCState::Reserved);
    return set->customer.Get();
  }
  // The customer sits and proposes a package, then the operator accepts it.
  CustomerNPCScript* Seat(ComputerSetScript* set, float duration = 60) {
    CustomerNPCScript* c = CallCustomer(set);
    if (c) c->state = CustomerState::OnPC;
    set->CallBilling(duration);
    return c;
  }
  CustomerNPCScript* Playing(ComputerSetScript* set, float duration = 60) {
    CustomerNPCScript* c = Seat(set, duration);
    Draws().InjectInts({99});  // no children come
    set->AcceptBilling();
    EXPECT_EQ(set->State(), PCState::InUse);
    return c;
  }
  // A child stand-in standing at its point.
  BocahNPCScript* Child(ComputerSetScript* set, Transform* point, CustomerState state = CustomerState::OnPC) {
    GameObject* go = spawner->SpawnBocahNonton(point, set);
    auto* b = go ? go->GetComponent<BocahNPCScript>() : nullptr;
    if (b) b->state = state;
    return b;
  }

  RandomStream& Draws() { return Random::Stream("computers"); }
  BillingEntry* Entry(int index) { return billing->EntryAt(index); }
  Texture* Shown(GameObject* monitor) { return monitor->GetComponent<MonitorScreenScript>()->CurrentWallpaper(); }

  GameManager* gm = nullptr;
  DayNightManager* clock = nullptr;
  CustomerNPCSpawner* spawner = nullptr;
  BillingManager* billing = nullptr;
  GameObject* fightEffect = nullptr;
  std::vector<Texture*> textures;  // off, wait, game 1, game 2
  Mesh* monitorMesh = nullptr;
  Material* material = nullptr;

 private:
  // Inactive templates: the copies never wake, so their scripts stay still and the test plays them.
  GameObject* StandIn(const std::string& name) {
    GameObject* t = world->CreateTemplate(name);
    t->SetActive(false);
    return t;
  }
  void MakeSpawner() {
    GameObject* go = GameObject::Create("Spawner");
    spawner = go->AddComponent<CustomerNPCSpawner>();
    GameObject* street = GameObject::Create("Street");
    street->transform()->SetPosition({10, 0, -5});
    spawner->spawnPoints = {street->transform()};
    GameObject* customer = StandIn("Customer");
    customer->AddComponent<CustomerNPCScript>();
    GameObject* sultan = StandIn("Sultan");
    sultan->AddComponent<CustomerNPCScript>()->isSultan = true;
    GameObject* smp = StandIn("SMP");
    smp->AddComponent<CustomerNPCScript>()->isBocahSMP = true;
    GameObject* kid = StandIn("Bocah");
    kid->AddComponent<BocahNPCScript>();
    GameObject* guru = StandIn("Guru");
    guru->AddComponent<GuruNPCScript>();
    spawner->customerTemplate = {customer};
    spawner->sultanTemplate = {sultan};
    spawner->bocahSMPTemplate = {smp};
    spawner->bocahTemplate = {kid};
    spawner->guruTemplate = {guru};
    fightEffect = world->CreateTemplate("FightEffect");
  }
  void MakeBillingManager() {
    GameObject* e = world->CreateTemplate("Entry");
    auto child = [&](const char* name, Transform* parent = nullptr) {
      return world->CreateGameObject(name, parent ? parent : e->transform(), world->TemplateScene());
    };
    auto* entry = e->AddComponent<BillingEntry>();
    entry->BillingHolderStatus = child("Status")->AddComponent<Image>();
    entry->Green = "green";
    entry->Red = "red";
    entry->PCNumberText = child("PCNumber")->AddComponent<Text>();
    GameObject* timer = child("Timer");
    entry->BillingTimerParent = timer;
    entry->DurationText = child("Duration", timer->transform())->AddComponent<Text>();
    entry->BillingFill = child("Fill", timer->transform())->AddComponent<Slider>();
    GameObject* angry = child("Angry", timer->transform());
    angry->SetActive(false);
    entry->AngryText = angry->AddComponent<LanguageText>();
    GameObject* options = child("Options");
    entry->BillingOptionsParent = options;
    entry->ProposalText = child("Proposal", options->transform())->AddComponent<LanguageText>();
    entry->PriceText = child("Price", options->transform())->AddComponent<Text>();
    entry->Accept = child("Accept", options->transform())->AddComponent<Button>();
    entry->Reject = child("Reject", options->transform())->AddComponent<Button>();
    entry->BillingKosongParent = child("Kosong");
    GameObject* list = GameObject::Create("BillingList");
    billing = list->AddComponent<BillingManager>();
    billing->UIBillingTemplate = e;
    billing->BillingSpawnParent = list->transform();
  }
  int itemCount = 0;
};

}  // namespace nk::test
