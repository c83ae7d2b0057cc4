// What the players' café sounds like through the desktop's synthesiser and mixer, frame by
// frame as the window hands the voices over: the player's footsteps while walking (and nothing
// from them standing still), a customer's own steps, the machines' hum and the street's traffic looping on their own,
// the hum falling silent in a power cut, and the sounds of a power cut and an outage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/footstep_sound.h"
#include "characters/customer_npc_script.h"
#include "computers/computer_set_script.h"
#include "platform/audio/audio_clip_table.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "sound_synth.h"
#include "support/cafe_world.h"
#include "voice_mixer.h"

namespace nk::desktop {
namespace {

constexpr int FRAMES_PER_TICK = SoundSynth::SAMPLE_RATE / 60;

class CafeSoundTest : public test::CafeWorldTest {
 protected:
  void SetUp() override {
    SoundSynth::Install(world->Service<AudioClipTable>());
    ASSERT_NO_FATAL_FAILURE(BootCafe(5, BootOptions{.scene = "Warnet"}));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    footsteps = world->FindObjectOfType<FootstepSound>();
    ASSERT_NE(footsteps, nullptr);
  }
  GameObject* At(const char* path) {
    GameObject* go = world->FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  // Runs frames as the window does: step, hand the voices to the mixer with the ears at the
  // camera, mix a frame's worth. Returns the loudest sample (either channel).
  float Listen(float seconds, bool walk = false) {
    float peak = 0;
    std::vector<float> out(static_cast<size_t>(FRAMES_PER_TICK) * 2);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (walk) world->Service<InputSystem>().InjectAxis("Vertical", 1, 0);
      Frames(1);
      ListenerPose ears;
      if (Camera* cam = Camera::main()) {
        ears.position = cam->transform()->position();
        ears.rotation = cam->transform()->rotation();
      }
      mixer.Submit(world->Service<AudioSystem>().Voices(), ears);
      mixer.Mix(out.data(), FRAMES_PER_TICK);
      for (float s : out) peak = std::max(peak, std::fabs(s));
    }
    return peak;
  }
  void SetAmbience(bool roomTone, bool street) {
    At("Ambience/RoomTone")->SetActive(roomTone);
    At("Ambience/Street")->SetActive(street);
  }
  int Plays(const char* clip) { return world->Service<AudioSystem>().CountPlays(clip); }

  VoiceMixer mixer{SoundSynth::SAMPLE_RATE};
  FootstepSound* footsteps = nullptr;
};

TEST_F(CafeSoundTest, AWalkSoundsItsFootsteps) {
  SetAmbience(false, false);
  // Into the room, facing its length, with room to walk.
  player->_playerController->transform()->SetPosition({0, 0.1f, 3});
  fpc->SetLookAngles(0, 0);
  Listen(1);
  EXPECT_LT(Listen(1), 1e-4f) << "standing still makes no sound";
  EXPECT_EQ(footsteps->StepCount(), 0);
  Vector3 from = Feet();
  float walking = Listen(3, true);
  float walked = glm::distance(Vector3(from.x, 0, from.z), Vector3(Feet().x, 0, Feet().z));
  ASSERT_GT(walked, 3.0f) << "the player walked";
  EXPECT_GE(footsteps->StepCount(), static_cast<int>(walked / footsteps->strideLength)) << "a step each stride";
  EXPECT_GT(Plays("footstep1") + Plays("footstep2"), 3);
  EXPECT_GT(walking, 0.02f) << "the steps reach the speakers";
}

// The people's steps come from where they walk: a customer heading for its seat plays them
// on its own positioned source.
TEST_F(CafeSoundTest, ACustomerWalkingInSoundsItsOwnSteps) {
  SetAmbience(false, false);
  test::Pc pc = BuildPc({2, 0, 6});
  ASSERT_TRUE(pc.set);
  ASSERT_TRUE(world->RunUntil(5 * 60, [&] { return static_cast<bool>(pc.set->customer); })) << "nobody was called";
  Ref<GameObject> walker = pc.set->customer->gameObject();
  Listen(4);
  int steps = 0;
  for (const AudioPlayRecord& r : world->Service<AudioSystem>().log())
    if (r.sourceRef && r.sourceRef->gameObject() == walker.Get() && r.clip.rfind("footstep", 0) == 0) ++steps;
  EXPECT_GT(steps, 3) << "its steps";
  auto* own = walker->GetComponent<AudioSource>();
  ASSERT_NE(own, nullptr);
  EXPECT_GT(own->spatialBlend, 0.5f) << "heard from where it walks";
}

TEST_F(CafeSoundTest, TheRoomHumsTheStreetRumblesAndThePowerCutSilencesTheHum) {
  struct Case {
    const char* what;
    bool roomTone, street;
  } cases[] = {{"the machines' hum", true, false}, {"the street", false, true}};
  for (const Case& c : cases) {
    SetAmbience(c.roomTone, c.street);
    Listen(0.5f);
    EXPECT_GT(Listen(2), 0.01f) << c.what;
  }
  SetAmbience(true, false);
  gm->SetIsMatiLampu(true);
  EXPECT_FALSE(At("Ambience/RoomTone")->activeSelf()) << "no power, no hum";
  EXPECT_EQ(Plays("powerDown"), 1);
  Listen(2);  // the cut's own sound dies away
  EXPECT_LT(Listen(1), 1e-4f);
  gm->SetIsMatiLampu(false);
  EXPECT_EQ(Plays("powerUp"), 1);
  Listen(2);
  EXPECT_GT(Listen(1), 0.01f) << "the hum is back";
}

TEST_F(CafeSoundTest, ACutAndAnOutageEachHaveASound) {
  SetAmbience(false, false);
  struct Case {
    const char* clip;
    std::function<void()> start;
  } cases[] = {
      {"powerDown", [&] { gm->SetIsMatiLampu(true); }},
      {"powerUp", [&] { gm->SetIsMatiLampu(false); }},
      {"internetDown", [&] { gm->SetIsInternetMati(true); }},
  };
  for (const Case& c : cases) {
    Listen(2);
    int before = Plays(c.clip);
    c.start();
    float peak = Listen(0.6f);
    EXPECT_EQ(Plays(c.clip), before + 1) << c.clip;
    EXPECT_GT(peak, 0.02f) << c.clip;
  }
}

}  // namespace
}  // namespace nk::desktop
