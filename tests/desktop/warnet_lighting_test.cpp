// The players' café as the renderer sees it by the hour and the power: the sky it draws turns
// to night after dusk, and in a power cut the room's lights go out, its lamp tubes and the
// ceiling's glow go dim, and all of it comes back with the power.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/day_night_manager.h"
#include "gl_space.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "scene_view.h"
#include "support/cafe_world.h"

namespace nk::desktop {
namespace {

const char* const ROOM_LIGHTS[] = {"Building/Lamps/LightLeft", "Building/Lamps/LightRight"};
const char* const LAMP_TUBES[] = {"Building/Lamps/Lamp1", "Building/Lamps/Lamp2", "Building/Lamps/Lamp3",
                                  "Building/Lamps/Lamp4"};

class WarnetLightingTest : public test::CafeWorldTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(BootCafe(7, BootOptions{.scene = "Warnet"})); }

  GameObject* At(const char* path) {
    GameObject* go = world->FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  void SetHour(float hours) {
    gm->dayNightManager->timeOfDay = hours;
    Frames(2);
  }
  SceneView View() {
    Camera* cam = Camera::main();
    EXPECT_NE(cam, nullptr);
    ViewOptions o;
    o.maxLamps = 64;  // every lamp, near or far
    return BuildSceneView(*world, *cam, o);
  }
  // Whether the renderer lights the scene with a lamp standing where this object stands.
  static bool LampAt(const SceneView& v, GameObject* go) {
    Vector3 at = gl_space::ToGl(go->transform()->position());
    for (const LampLight& l : v.lighting.lamps)
      if (glm::distance(l.position, at) < 1e-3f) return true;
    return false;
  }
  // What the renderer shows of a lamp's tube (its second slot).
  static Color Tube(GameObject* lamp) { return lamp->GetComponent<MeshRenderer>()->EffectiveColor(1); }
  static Color CeilingGlow(GameObject* ceiling) {
    return ceiling->GetComponent<MeshRenderer>()->EffectiveColor(0, "_EmissionColor");
  }
};

TEST_F(WarnetLightingTest, TheSkyAndTheLampsFollowTheHourAndThePower) {
  GameObject* ceiling = At("Building/Ceiling");
  ASSERT_NE(ceiling, nullptr);
  const Color litTube = Tube(At(LAMP_TUBES[0]));
  const Color litGlow = CeilingGlow(ceiling);
  ASSERT_GT(litGlow.r, 0.1f) << "the ceiling glows while the lamps are on";

  struct Case {
    float hour;
    bool powerOut;
    float night;  // the sky the renderer draws: 0 day, 1 night
  } cases[] = {
      {12.0f, false, 0.0f}, {18.0f, false, 0.5f}, {23.5f, false, 1.0f},
      {23.5f, true, 1.0f},  {9.0f, true, 0.0f},   {9.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    std::string what = std::to_string(c.hour) + (c.powerOut ? " h, power out" : " h, power on");
    if (gm->IsMatiLampu() != c.powerOut) gm->SetIsMatiLampu(c.powerOut);
    SetHour(c.hour);
    SceneView v = View();
    EXPECT_NEAR(v.lighting.sky.night, c.night, 1e-3f) << what;
    for (const char* light : ROOM_LIGHTS) EXPECT_EQ(LampAt(v, At(light)), !c.powerOut) << what << ": " << light;
    for (const char* lamp : LAMP_TUBES) {
      Color tube = Tube(At(lamp));
      if (c.powerOut) EXPECT_LT(tube.r, litTube.r * 0.5f) << what << ": " << lamp;
      else EXPECT_EQ(tube, litTube) << what << ": " << lamp;
    }
    Color glow = CeilingGlow(ceiling);
    if (c.powerOut) EXPECT_LT(glow.r, litGlow.r * 0.5f) << what;
    else EXPECT_EQ(glow, litGlow) << what;
  }
}

}  // namespace
}  // namespace nk::desktop
