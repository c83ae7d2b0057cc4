// The threats' café: night manager, spots, the guard and his detector.
#include "threats_fixture.h"

#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"

namespace nk::test {

ThreatsTest::ThreatsTest() {
  GameObject* n = spawner->gameObject();
  n->SetActive(false);
  night = n->AddComponent<NPCManager>();
  night->tuyulSpawnDurSec = night->hantuSpawnDurSec = 1e6f;  // no rolls of their own
  night->tuyulNyolongAnimDur = 2;
  night->tuyulNyolongAmountPercent = 10;
  night->hantuIdleDur = 3;
  n->SetActive(true);
  gm->npcManager = night;
  spawner->bomberTemplate = Template("Bomber");
  spawner->hantuTemplate = {Template("Hantu")};
  spawner->tuyulTemplate = {Template("Tuyul")};
  bombSpot = GameObject::Create("BombSpot")->transform();
  bombSpot->SetPosition({0, 0, 4});
  spawner->bomberTargetRoom1 = {bombSpot};
  hauntSpot = GameObject::Create("HauntSpot")->transform();
  hauntSpot->SetPosition({0, 0, 2});
  spawner->hantuTarget = hauntSpot;
  till = GameObject::Create("Till")->transform();
  till->SetPosition({-3, 0, 1});
  spawner->tuyulTarget = till;
  post = GameObject::Create("GuardPost")->transform();
  post->SetPosition({3, 0, -3});
  post->SetRotation(math::Euler(0, 180, 0));
  // The way in from the street, where every visitor passes.
  GameObject* area = GameObject::Create("GuardArea");
  area->SetLayer(Layers::NameToLayer("Ignore Raycast"));
  area->transform()->SetPosition({0, 1, -4});
  auto* box = area->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {14, 2, 1.5f};
  area->SetActive(false);
  detector = area->AddComponent<SatpamAreaDetectorScript>();
  // Outside the café the dead are pushed away from the camera.
  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 1.6f, -10});
  cam->AddComponent<Camera>();
}

SatpamScript* ThreatsTest::MakeGuard(bool hired, float pay) {
  GameObject* g = world->Instantiate(Template("Satpam"), post->position(), post->rotation());
  auto* guard = g->GetComponent<SatpamScript>();
  guard->idlePos = post;
  gm->satpamScript = guard;
  detector->satpam = guard;
  detector->gameObject()->SetActive(true);
  if (hired) guard->SetHiredAtStart();
  if (pay > 0) guard->PaySatpam(pay);
  return guard;
}

BomberNPCScript* ThreatsTest::SendBomber(Transform* spot) {
  GameObject* go = spawner->SpawnBomber(spot ? spot : bombSpot);
  return go ? go->GetComponent<BomberNPCScript>() : nullptr;
}

GameObject* ThreatsTest::Place(const char* templ, const Vector3& at) {
  return world->Instantiate(Template(templ), at, math::Euler(0, 180, 0));
}

int ThreatsTest::Count(const std::string& name) const {
  int n = 0;
  for (Transform* t : world->ActiveScene()->roots())
    if (t->gameObject()->name() == name) ++n;
  return n;
}

}  // namespace nk::test
