// The shipped café booted headless with real physics, for the electricity box: the player
// walked into the box's zone, the interact press, and wires dragged with the UI's pointer.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "console/game_boot.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/input/input_system.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "shop/on_trigger_enter_electric_box.h"
#include "shop/wire.h"
#include "support/cafe_world.h"

namespace nk::test {

class ElectricTest : public CafeWorldTest {
 protected:
  static inline const char* const COLOURS[] = {"Red", "Blue", "Yellow", "Green"};

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(20240607));
    box = world->FindObjectOfType<OnTriggerEnterElectricBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    hands = gm->playerInteractScript.Get();
    ASSERT_NE(hands, nullptr);
  }

  // Feet in the box's zone, facing the wall it hangs on; true once the zone is the current one.
  bool StandAtBox() {
    Transform* body = player->PlayerBody->transform();
    Vector3 zone = box->transform()->position();
    body->SetPosition({zone.x - 0.7f, 0.05f, zone.z});
    world->RunUntil(30, [&] { return hands->CurrentTriggerEvent() == box; });
    return hands->CurrentTriggerEvent() == box;
  }
  // One press of the interact control, as the on-screen button gives it.
  void PressInteract() { Press("Interact"); }

  Wire* WireOf(const char* colour) {
    Transform* anchor = box->WireLeftPanel->Find(colour);
    return anchor ? anchor->gameObject()->GetComponentInChildren<Wire>(true) : nullptr;
  }
  RectTransform* TerminalOf(const char* colour) {
    Transform* t = box->WireRightPanel->Find(std::string(colour) + "/Terminal");
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
  }
  static Vector2 ScreenCentre(const RectTransform* rt) { return rt->screenRect().center(); }
  Vector2 EndOnScreen(Wire* w) { return ScreenCentre(w->GetComponent<RectTransform>()); }

  // Press on the wire's end, move there in steps, release.
  void Drag(Wire* w, Vector2 to, int steps = 8) {
    auto& es = world->Service<EventSystem>();
    Vector2 from = EndOnScreen(w);
    es.PointerMove(from);
    es.PointerDown();
    for (int i = 1; i <= steps; ++i) es.PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    es.PointerUp();
  }
  void Connect(const char* wire, const char* terminal) { Drag(WireOf(wire), ScreenCentre(TerminalOf(terminal))); }

  void OpenDuringACut() {
    gm->SetIsMatiLampu(true);
    ASSERT_TRUE(StandAtBox());
    PressInteract();
    ASSERT_TRUE(box->IsOpen());
    ASSERT_TRUE(box->WiringPanel->activeInHierarchy());
  }

  OnTriggerEnterElectricBox* box = nullptr;
  PlayerInteractScript* hands = nullptr;
};

}  // namespace nk::test
