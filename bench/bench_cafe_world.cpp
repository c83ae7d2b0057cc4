// The benchmarks' café of N sets: the shipped game scene with a room sized for the sets, built
// with the shop's parts and kept busy by an operator who accepts every billing at once.
#include "bench_cafe_world.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "activities/celebrity_visitor.h"
#include "characters/bocah_npc_script.h"
#include "characters/bomber_npc_script.h"
#include "characters/character_pose.h"
#include "characters/hantu_npc_script.h"
#include "characters/npc_tuyul_script.h"
#include "characters/pedestrian.h"
#include "characters/satpam_script.h"
#include "police/police_npc_script.h"
#include "platform/nav/nav_mesh_agent.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/guru_npc_script.h"
#include "computers/computer_set_script.h"
#include "console/game_boot.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "platform/app/app_services.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"

namespace nk::bench {

using nlohmann::json;

namespace {

constexpr int MAX_COLUMNS = 10;

json* Child(json& parent, const std::string& name) {
  for (json& c : parent["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}
json* Root(json& scene, const std::string& name) {
  for (json& o : scene["objects"])
    if (o.value("name", "") == name) return &o;
  return nullptr;
}
void Place(json* o, float x, float y, float z) {
  if (o) (*o)["position"] = {x, y, z};
}
void Box(json* o, float x, float y, float z, float sx, float sy, float sz) {
  if (!o) return;
  (*o)["position"] = {x, y, z};
  (*o)["scale"] = {sx, sy, sz};
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

BenchDataDir::BenchDataDir() {
  if (const char* prev = std::getenv("NETKAFE_DATA_DIR")) {
    previous_ = prev;
    hadPrevious_ = true;
  }
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int i = 0; i < 100 && path_.empty(); ++i) {
    auto candidate = base / ("netkafe-bench-" + std::to_string(rd()) + std::to_string(i));
    std::error_code ec;
    if (std::filesystem::create_directories(candidate, ec)) path_ = candidate;
  }
  if (!path_.empty()) setenv("NETKAFE_DATA_DIR", path_.c_str(), 1);
}

BenchDataDir::~BenchDataDir() {
  if (hadPrevious_) setenv("NETKAFE_DATA_DIR", previous_.c_str(), 1);
  else unsetenv("NETKAFE_DATA_DIR");
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

// ---------------------------------------------------------------- the room

CafeLayout CafeLayout::For(int sets) {
  CafeLayout l;
  l.columns = std::clamp(sets, 1, MAX_COLUMNS);
  l.rows = std::max(1, (sets + l.columns - 1) / l.columns);
  // The shipped room for a few sets; wider and deeper beyond, with an aisle round the rows.
  l.width = std::max(12.0f, static_cast<float>(l.columns) * PITCH_X + 4.0f);
  l.depth = std::max(10.0f, FIRST_ROW_Z + static_cast<float>(l.rows - 1) * PITCH_Z + 2.5f);
  return l;
}

float CafeLayout::TableX(int i) const {
  const int col = i % columns;
  return (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * PITCH_X;
}

float CafeLayout::TableZ(int i) const { return FIRST_ROW_Z + static_cast<float>(i / columns) * PITCH_Z; }

std::string CafeSceneText(const CafeLayout& l) {
  json scene = json::parse(ReadFile(app::GameDataPath() / "scenes" / "Cafe.json"));
  const float w = l.width, d = l.depth, half = w * 0.5f;
  if (json* building = Root(scene, "Building")) {
    Box(Child(*building, "Floor"), 0, -0.05f, d * 0.5f, w, 0.1f, d);
    Box(Child(*building, "Street"), 0, -0.05f, -4, w + 12, 0.1f, 8);
    Box(Child(*building, "BackWall"), 0, 1.5f, d + 0.1f, w + 0.4f, 3, 0.2f);
    Box(Child(*building, "LeftWall"), -half - 0.1f, 1.5f, d * 0.5f, 0.2f, 3, d);
    Box(Child(*building, "RightWall"), half + 0.1f, 1.5f, d * 0.5f, 0.2f, 3, d);
    // The door stays 2.4 m wide in the middle of the front.
    const float side = half - 1.2f;
    Box(Child(*building, "FrontWallLeft"), -(1.2f + side * 0.5f), 1.5f, -0.1f, side, 3, 0.2f);
    Box(Child(*building, "FrontWallRight"), 1.2f + side * 0.5f, 1.5f, -0.1f, side, 3, 0.2f);
  }
  if (json* spawns = Root(scene, "SpawnPoints")) {
    Place(Child(*spawns, "SpawnLeft"), -half - 4, 0, -5);
    Place(Child(*spawns, "SpawnRight"), half + 4, 0, -5);
  }
  Place(Root(scene, "RecycleBin"), half - 0.9f, 0, d - 1);
  Place(Root(scene, "TrashBin"), half - 2.6f, 0, d - 1);
  Place(Root(scene, "ElectricBox"), half - 0.07f, 1.4f, 3.0f);
  return scene.dump();
}

// ---------------------------------------------------------------- the café

BenchCafe::BenchCafe(int sets, uint64_t seed) { Build(sets, seed); }

BenchCafe::~BenchCafe() {
  world_.reset();
  Layers::Reset();
}

void BenchCafe::Build(int sets, uint64_t seed) {
  if (!dataDir_.ok()) {
    error_ = "no temporary folder";
    return;
  }
  Log::SetConsoleLevel(LogLevel::Error);
  // Headless, as the game without a window: no camera sees the poses.
  CharacterPose::SetPosesSeen(false);
  world_ = std::make_unique<World>();
  world_->SetSeed(seed);
  layout_ = CafeLayout::For(sets);
  BootOptions boot;
  boot.scene = "";  // no scene file: the sized café is loaded from text below
  if (!BootGame(*world_, boot)) {
    error_ = "the game data did not load";
    return;
  }
  if (!world_->Service<SceneManager>().LoadSceneFromText("Cafe", CafeSceneText(layout_))) {
    error_ = "the sized café scene did not load";
    return;
  }
  world_->RunFrames(2);
  gm_ = GameManager::Instance();
  if (!gm_) {
    error_ = "no game manager";
    return;
  }
  // Incidents that stop the whole café (power, internet, bombs, and children's fights, which
  // send every customer running) would leave nothing to measure; watching children still come.
  gm_->percentageChanceSpawnBocahBerantem = 0;
  gm_->PercentageChanceMatiLampu = 0;
  gm_->PercentageChanceInternetMati = 0;
  gm_->percentageChanceSpawnBomber = 0;
  // The limits on rich customers, schoolboys and children scale with the café.
  if (CustomerNPCSpawner* sp = gm_->customerSpawner.Get()) {
    const int scale = std::max(1, (sets + 9) / 10);
    sp->sultanMaxSpawnLimit *= scale;
    sp->bocahSMPMaxSpawnLimit *= scale;
    sp->bocahSDMaxSpawnLimit *= scale;
  }
  std::vector<GameObject*> tables;
  for (int i = 0; i < sets; ++i) {
    const float x = layout_.TableX(i), z = layout_.TableZ(i);
    tables.push_back(Spawn("table-1", x, 0, z));
    Spawn("chair-1", x, 0, z - 0.6f);
    Spawn("monitor-1", x, 0.76f, z + 0.15f);
    Spawn("keyboard-1", x, 0.76f, z - 0.15f);
    Spawn("tower-1", x + 0.42f, 0.76f, z + 0.1f);
    Spawn("mouse-1", x + 0.3f, 0.76f, z - 0.15f);
  }
  if (!error_.empty()) return;
  std::vector<Ref<GameObject>> keep(tables.begin(), tables.end());
  const bool made = world_->RunUntil(600, [&] {
    for (const Ref<GameObject>& t : keep) {
      auto* set = t ? t->GetComponentInChildren<ComputerSetScript>() : nullptr;
      if (!set || !set->IsMade) return false;
    }
    return true;
  });
  if (!made) {
    error_ = "not every set was made";
    return;
  }
  for (const Ref<GameObject>& t : keep) sets_.push_back(t->GetComponentInChildren<ComputerSetScript>());
  lastState_.assign(sets_.size(), static_cast<int>(PCState::Standby));
  servedOnce_.assign(sets_.size(), false);
}

GameObject* BenchCafe::Spawn(const char* buildItem, float x, float y, float z) {
  BuildItem* b = DataManager::Instance() ? DataManager::Instance()->GetBuildItemTemplate(buildItem) : nullptr;
  if (!b || !b->Template) {
    error_ = std::string("no build item ") + buildItem;
    return nullptr;
  }
  return world_->Instantiate(b->Template.Get(), Vector3{x, y, z}, math::Identity(), gm_->WarnetItemParent.Get());
}

void BenchCafe::Frame() {
  world_->MakeCurrent();
  for (size_t i = 0; i < sets_.size(); ++i) {
    ComputerSetScript* set = sets_[i];
    if (set->State() == PCState::WaitBilling) set->AcceptBilling();
    const int now = static_cast<int>(set->State());
    if (now == static_cast<int>(PCState::InUse)) servedOnce_[i] = true;
    if (lastState_[i] == static_cast<int>(PCState::InUse) && now != lastState_[i]) ++visitsEnded_;
    lastState_[i] = now;
  }
  world_->RunFrames(1);
  // The watchdog's last resort is a warning; the records are dropped each frame.
  if (!log_.Records().empty()) {
    watchdogMoves_ += log_.Count(LogLevel::Warning, "made no headway");
    log_.Clear();
  }
}

bool BenchCafe::FillUp(float seconds) {
  if (filled_) return true;
  const int frames = static_cast<int>(seconds * 60);
  auto all = [&] { return std::all_of(servedOnce_.begin(), servedOnce_.end(), [](bool b) { return b; }); };
  for (int f = 0; f < frames && !all(); ++f) Frame();
  // Measured from here on either way: a set whose customers never get through shows in the
  // in-use share.
  filled_ = true;
  return all();
}

int BenchCafe::InUse() const {
  int n = 0;
  for (ComputerSetScript* s : sets_)
    if (s->State() == PCState::InUse) ++n;
  return n;
}

int BenchCafe::Taken() const {
  int n = 0;
  for (ComputerSetScript* s : sets_) {
    const PCState st = s->State();
    if (st == PCState::Reserved || st == PCState::WaitBilling || st == PCState::InUse) ++n;
  }
  return n;
}

int BenchCafe::Made() const {
  int n = 0;
  for (ComputerSetScript* s : sets_)
    if (s->IsMade) ++n;
  return n;
}

int BenchCafe::People() const {
  return static_cast<int>(world_->FindObjectsOfType<CustomerNPCScript>().size() +
                          world_->FindObjectsOfType<BocahNPCScript>().size() +
                          world_->FindObjectsOfType<GuruNPCScript>().size());
}

std::vector<std::pair<std::string, int>> BenchCafe::PeopleByKind() const {
  std::vector<std::pair<std::string, int>> out;
  int known = 0;
  auto add = [&](const char* kind, size_t n) {
    known += static_cast<int>(n);
    if (n) out.emplace_back(kind, static_cast<int>(n));
  };
  add("customer", world_->FindObjectsOfType<CustomerNPCScript>().size());
  add("child", world_->FindObjectsOfType<BocahNPCScript>().size());
  add("teacher", world_->FindObjectsOfType<GuruNPCScript>().size());
  add("bomber", world_->FindObjectsOfType<BomberNPCScript>().size());
  add("guard", world_->FindObjectsOfType<SatpamScript>().size());
  add("ghost", world_->FindObjectsOfType<HantuNPCScript>().size());
  add("sprite", world_->FindObjectsOfType<NPCTuyulScript>().size());
  add("pedestrian", world_->FindObjectsOfType<Pedestrian>().size());
  add("police", world_->FindObjectsOfType<PoliceNPCScript>().size());
  add("celebrity", world_->FindObjectsOfType<CelebrityVisitor>().size());
  // Walkers of any other kind (the staff, say) still have their agents.
  const int agents = static_cast<int>(world_->FindObjectsOfType<NavMeshAgent>().size());
  if (agents > known) out.emplace_back("other", agents - known);
  return out;
}

bool BenchCafe::PlaceDecorations(int count) {
  for (int i = 0; i < count; ++i, ++decorations_) {
    // Along the front wall, right of the door, clear of the desk and the delivery points.
    const float x = 1.6f + 0.5f * static_cast<float>(decorations_ % 8);
    const float z = 0.4f + 0.5f * static_cast<float>(decorations_ / 8);
    if (!Spawn("dekor-plant", x, 0, z)) return false;
  }
  return true;
}

int BenchCafe::PlacedObjects() const {
  return gm_ && gm_->WarnetItemParent ? static_cast<int>(gm_->WarnetItemParent->children().size()) : 0;
}

// ---------------------------------------------------------------- the shared one

namespace {
std::unique_ptr<BenchCafe>& SharedSlot() {
  static std::unique_ptr<BenchCafe> cafe;
  return cafe;
}
}  // namespace

BenchCafe& BenchCafe::Shared(int sets) {
  auto& slot = SharedSlot();
  if (!slot || slot->setCount() != sets || !slot->ok()) {
    slot.reset();
    slot = std::make_unique<BenchCafe>(sets);
  }
  return *slot;
}

void BenchCafe::DropShared() { SharedSlot().reset(); }

}  // namespace nk::bench
