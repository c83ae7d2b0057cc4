// The children's fight at a set: where the two fighters stand, the effect over them, and how
// the player is told (a pop-up naming the PC and a sound, repeated while the fight lasts).
#include <string>

#include "audio/audio_manager.h"
#include "characters/bocah_npc_script.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "ui/ui_utility_manager.h"

namespace nk {

namespace {
// A fighter's body with its swinging arms, as a box around its feet's point.
constexpr Vector3 FIGHTER_HALF_EXTENTS{0.3f, 0.55f, 0.3f};
constexpr float FIGHTER_CENTRE_HEIGHT = 0.6f;
// How far apart the two stand, so their fists meet between them.
constexpr float FIGHTERS_APART = 0.85f;

Vector3 Flat(Vector3 v) {
  v.y = 0;
  float n = glm::length(v);
  return n > 1e-4f ? v / n : Vector3{0, 0, 1};
}

// Room kept between a fighter and the player, so the fight does not box the player in.
constexpr float PLAYER_MARGIN = 0.5f;

// Whether a fighter's body standing at `feet` touches nothing solid (tables, chairs, parts,
// walls, fixed scenery) and keeps clear of the player; the floor and the other people do not
// count.
bool Clear(const Vector3& feet) {
  Vector3 centre = feet + Vector3{0, FIGHTER_CENTRE_HEIGHT, 0};
  Quaternion upright{1, 0, 0, 0};
  if (Physics::CheckBox(centre, FIGHTER_HALF_EXTENTS, upright, Layers::GetMask({"Default", "Wall", "Pickables"})))
    return false;
  Vector3 roomy = FIGHTER_HALF_EXTENTS + Vector3{PLAYER_MARGIN, 0, PLAYER_MARGIN};
  return !Physics::CheckBox(centre, roomy, upright, Layers::GetMask({"Player"}));
}
}  // namespace

std::vector<std::string> ComputerSetScript::FightMessage(int pcNumber) {
  std::string pc = std::to_string(pcNumber);
  return {"Kids are fighting at PC " + pc + "! Punch one to stop it.",
          "Bocah berantem di PC " + pc + "! Tonjok biar berhenti."};
}

bool ComputerSetScript::HostsFight() const {
  return bocah1 && bocah2 && bocah1->state == CustomerState::Berantem && bocah2->state == CustomerState::Berantem;
}

void ComputerSetScript::StartFight() {
  PlaceFighters();
  bocah1->Berantem(bocah2->transform());
  bocah2->Berantem(bocah1->transform());
  GameManager* gm = GameManager::Instance();
  if (gm) gm->BocahBerantem(this);
  fightReminder_ = 0;
  AnnounceFight();
  if (!berantemEffectTemplate) return;
  Vector3 mid = (bocah1->transform()->position() + bocah2->transform()->position()) * 0.5f;
  GameObject* templ = berantemEffectTemplate.Get();
  if (GameObject* fx = gameObject()->world()->Instantiate(templ, mid, templ->transform()->rotation()))
    berantemParticles = fx->transform();
}

void ComputerSetScript::PlaceFighters() {
  Transform* seat = chair.empty() ? nullptr : chair.front().Get();
  if (!seat || !bocah1 || !bocah2) return;
  // The chair faces its table: behind it is the aisle, beside the table the floor next to it.
  Vector3 forward = Flat(seat->forward());
  Vector3 right{forward.z, 0, -forward.x};
  Vector3 base = seat->position();
  base.y = bocah1->transform()->position().y;
  struct Spot {
    Vector3 centre, across;
  };
  const Spot spots[] = {
      {base - forward * 0.85f, right},
      {base - forward * 1.15f, right},
      {base + right * 1.25f + forward * 0.5f, forward},
      {base - right * 1.25f + forward * 0.5f, forward},
  };
  for (const Spot& s : spots) {
    Vector3 a = s.centre - s.across * (FIGHTERS_APART * 0.5f);
    Vector3 b = s.centre + s.across * (FIGHTERS_APART * 0.5f);
    if (!Clear(a) || !Clear(b)) continue;
    // The first child takes the side nearer its own standing point.
    Vector3 first = bocah1->transform()->position();
    if (glm::distance(first, b) < glm::distance(first, a)) std::swap(a, b);
    bocah1->transform()->SetPosition(a);
    bocah2->transform()->SetPosition(b);
    return;
  }
}

void ComputerSetScript::AnnounceFight() {
  AudioManager::Play("fightStart");
  if (UIUtilityManager* ui = UIUtilityManager::Instance())
    ui->PopUpTextLanguage(FightMessage(PCNumber()), UIUtilityManager::POP_UP_TEXT_WARNING_DURATION,
                          UIUtilityManager::POP_UP_TEXT_WARNING_COLOR);
}

void ComputerSetScript::RemindOfFight(float dt) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->IsLagiBerantem()) return;
  fightReminder_ += dt;
  if (fightReminder_ < FIGHT_REMINDER_SECONDS) return;
  fightReminder_ = 0;
  AnnounceFight();
}

}  // namespace nk
