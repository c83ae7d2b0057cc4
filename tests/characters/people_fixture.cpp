// The people tests' café: data, game state, spawner, floor, street points and sets.
#include "people_fixture.h"

#include <filesystem>

#include "persistence/save_load_data_manager.h"
#include "platform/nav/nav_mesh_static.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/content_loader.h"
#include "platform/scene/layer_file.h"
#include "platform/scene/template_registry.h"

namespace nk::test {

PeopleTest::PeopleTest() {
  // Only the people's own data, so these tests do not depend on the rest of the café's.
  const std::filesystem::path data = NK_SOURCE_DATA_DIR;
  LoadResult r = LayerFile::Load(data / "layers.json");
  ContentLoader content(*world);
  for (const char* folder : {"templates/people", "assets/people"})
    for (const auto& e : std::filesystem::directory_iterator(data / folder)) {
      const std::string name = std::string(folder) + "/" + e.path().filename().string();
      if (folder[0] == 't') content.AddTemplateText(ReadShippedFile(name), name);
      else content.AddAssetsText(ReadShippedFile(name), name);
    }
  r.Append(content.Load());
  EXPECT_TRUE(r.ok()) << r.Text();
  SaveLoadDataManager::Instance()->Load();

  GameObject* hub = GameObject::Create("GameManager");
  hub->SetActive(false);
  gm = hub->AddComponent<GameManager>();
  gm->_billings = {Billing{5, 10, 100}, Billing{8, 10, 200}};
  // No incident, child or teacher unless a test asks for one.
  gm->PercentageChanceMatiLampu = 0;
  gm->PercentageChanceInternetMati = 0;
  gm->percentageChanceSpawnBomber = 0;
  gm->percentageChanceSpawnBocahNonton = 0;
  gm->percentageChanceSpawnBocahBerantem = 0;
  gm->guruSpawnShance = -1;
  gm->WarnetItemParent = GameObject::Create("WarnetItems")->transform();
  GameObject* clockObject = GameObject::Create("Clock");
  clockObject->SetActive(false);
  clock = clockObject->AddComponent<DayNightManager>();
  // Nine in the morning, and the clock stands still (it has no lighting preset).
  clock->timeOfDay = 9;
  clock->dayStartsNightEnds = 6;
  clock->nightStartsDayEnds = 18;
  clockObject->SetActive(true);
  gm->dayNightManager = clock;

  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.05f, 0});
  floor->AddComponent<BoxCollider>()->size = {20, 0.1f, 20};
  floor->AddComponent<NavMeshStatic>();

  street1 = GameObject::Create("Street1")->transform();
  street1->SetPosition({-4, 0, -8});
  street2 = GameObject::Create("Street2")->transform();
  street2->SetPosition({4, 0, -8});

  GameObject* s = GameObject::Create("Spawner");
  s->SetActive(false);
  spawner = s->AddComponent<CustomerNPCSpawner>();
  spawner->spawnPoints = {street1, street2};
  spawner->customerTemplate = {Template("Customer"), Template("CustomerGreen"), Template("CustomerGrey")};
  spawner->sultanTemplate = {Template("CustomerSultan")};
  spawner->bocahSMPTemplate = {Template("CustomerSMP")};
  spawner->bocahTemplate = {Template("Bocah")};
  spawner->guruTemplate = {Template("Guru")};
  s->SetActive(true);
  gm->customerSpawner = spawner;
}

PeopleTest::~PeopleTest() {
  world.reset();
  Layers::Reset();
}

GameObject* PeopleTest::Template(const std::string& name) const {
  GameObject* t = world->Service<TemplateRegistry>().Find(name);
  EXPECT_NE(t, nullptr) << name;
  return t;
}

void PeopleTest::BuildNavMesh() { ASSERT_TRUE(world->Service<NavigationWorld>().Build()); }

void PeopleTest::Wake() {
  gm->gameObject()->SetActive(true);
  Frames(1);
}

NavMeshObstacle* PeopleTest::Block(Vector3 at, Vector3 size, const char* name) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* o = go->AddComponent<NavMeshObstacle>();
  o->size = size;
  o->center = {0, size.y * 0.5f, 0};
  return o;
}

TestSet PeopleTest::MakeSet(Vector3 at, bool registered) {
  TestSet t;
  NavMeshObstacle* table = Block(at, {1.4f, 0.8f, 0.7f}, "Table");
  Transform* tt = table->transform();
  // The chair stands in front of the table and faces it.
  NavMeshObstacle* chair = Block(at + Vector3(0, 0, -0.7f), {0.5f, 0.9f, 0.5f}, "Chair");
  auto point = [&](const char* name, Vector3 local) {
    Transform* p = GameObject::Create(name, chair->transform())->transform();
    p->SetLocalPosition(local);
    return p;
  };
  t.seat = point("SitPosition", {0, 0.45f, 0});
  t.smpSeat = point("BocahSMPSitPosition", {0, 0.4f, 0.05f});
  t.bocahPos1 = point("BocahPos1", {-0.9f, 0, -0.3f});
  t.bocahPos2 = point("BocahPos2", {0.9f, 0, -0.3f});
  GameObject* setObject = GameObject::Create("Set", tt);
  t.set = setObject->AddComponent<ComputerSetScript>();
  t.set->npcSittingPos = t.seat;
  t.set->npcSMPSittingPos = t.smpSeat;
  t.set->bocahPos1 = t.bocahPos1;
  t.set->bocahPos2 = t.bocahPos2;
  if (registered) {
    t.set->IsMade = true;
    gm->computers.emplace_back(t.set);
    t.set->SetState(PCState::Standby);
  }
  return t;
}

}  // namespace nk::test
