// Mixer parameters in decibels and the gain of a source through its group chain.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"

namespace nk {
namespace {

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case {
    float dB, gain;
  } cases[] = {
      {0, 1},
      {-6.0206f, 0.5f},
      {-20, 0.1f},
      {6.0206f, 2.0f},
      {-80, 0},
      {-79.9f, std::pow(10.0f, -79.9f / 20)},  // just above silence is not silence
      {-200, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.dB), c.gain, 1e-5f) << c.dB << " dB";
  EXPECT_EQ(AudioMixer::DecibelsToGain(-80), 0.0f) << "exactly silent";
  EXPECT_NEAR(AudioMixer::GainToDecibels(0.5f), -6.0206f, 1e-3f);
  EXPECT_EQ(AudioMixer::GainToDecibels(0), AudioMixer::MIN_DB);
}

class MixerWorldTest : public test::WorldTest {
 protected:
  MixerWorldTest() {
    db = &world->Service<AssetDatabase>();
    mixer = AudioMixer::CreateDefault(*db);
    sfx = mixer->FindGroup("SFX");
    bgm = mixer->FindGroup("BGM");
    master = mixer->FindGroup("Master");
  }
  AssetDatabase* db;
  AudioMixer* mixer;
  AudioMixerGroup *sfx, *bgm, *master;
};

TEST_F(MixerWorldTest, DefaultMixerHasTheThreeExposedParametersAndGroups) {
  ASSERT_TRUE(sfx && bgm && master);
  EXPECT_EQ(sfx->parent.Get(), master);
  EXPECT_EQ(bgm->parent.Get(), master);
  EXPECT_EQ(master->parent.Get(), nullptr);
  EXPECT_EQ(db->FindAs<AudioMixerGroup>("MainMixer/SFX"), sfx);
  for (const char* p : {"MasterVol", "SFXVol", "BGMVol"}) {
    float v = 123;
    EXPECT_TRUE(mixer->GetFloat(p, v)) << p;
    EXPECT_EQ(v, 0.0f);
  }
  EXPECT_EQ(mixer->Groups().size(), 3u);
}

// SetFloat keeps values within range, refuses unknown names and non-numbers, and ClearFloat
// returns to the data's value.
TEST_F(MixerWorldTest, SetAndGetFloat) {
  float v = 0;
  EXPECT_TRUE(mixer->SetFloat("SFXVol", -80));
  EXPECT_TRUE(mixer->GetFloat("SFXVol", v));
  EXPECT_EQ(v, -80);
  EXPECT_TRUE(mixer->SetFloat("SFXVol", -500));
  mixer->GetFloat("SFXVol", v);
  EXPECT_EQ(v, AudioMixer::MIN_DB);
  EXPECT_TRUE(mixer->SetFloat("BGMVol", 50));
  mixer->GetFloat("BGMVol", v);
  EXPECT_EQ(v, AudioMixer::MAX_DB);

  EXPECT_FALSE(mixer->SetFloat("sfxvol", 0)) << "names are exact";
  EXPECT_FALSE(mixer->SetFloat("sfxvol", -3));
  EXPECT_EQ(log.Count(LogLevel::Warning, "exposes no parameter 'sfxvol'"), 1) << "warned once";
  v = 42;
  EXPECT_FALSE(mixer->GetFloat("Nope", v));
  EXPECT_EQ(v, 42) << "untouched";

  EXPECT_FALSE(mixer->SetFloat("MasterVol", std::numeric_limits<float>::quiet_NaN()));
  mixer->GetFloat("MasterVol", v);
  EXPECT_EQ(v, 0);

  mixer->exposedParameters[1].value = -10;  // SFXVol's own value in data
  EXPECT_TRUE(mixer->ClearFloat("SFXVol"));
  mixer->GetFloat("SFXVol", v);
  EXPECT_EQ(v, -10);
}

// A source's gain is its volume times every group's gain up to the master: a mute of one
// channel leaves the other alone, and the master silences both.
TEST_F(MixerWorldTest, EffectiveGainMultipliesAlongTheChain) {
  auto* fx = GameObject::Create("SFX")->AddComponent<AudioSource>();
  fx->outputAudioMixerGroup = sfx;
  fx->volume = 0.5f;
  auto* music = GameObject::Create("BGM")->AddComponent<AudioSource>();
  music->outputAudioMixerGroup = bgm;
  auto* direct = GameObject::Create("Direct")->AddComponent<AudioSource>();

  EXPECT_NEAR(fx->EffectiveGain(), 0.5f, 1e-6f);
  mixer->SetFloat("SFXVol", -6.0206f);
  EXPECT_NEAR(fx->EffectiveGain(), 0.25f, 1e-4f);
  EXPECT_NEAR(fx->EffectiveGain(0.5f), 0.125f, 1e-4f) << "one-shot scale";
  mixer->SetFloat("MasterVol", -20);
  EXPECT_NEAR(fx->EffectiveGain(), 0.025f, 1e-4f);
  EXPECT_NEAR(music->EffectiveGain(), 0.1f, 1e-4f);
  mixer->SetFloat("BGMVol", -80);
  EXPECT_EQ(music->EffectiveGain(), 0.0f);
  EXPECT_NEAR(fx->EffectiveGain(), 0.025f, 1e-4f);
  mixer->SetFloat("MasterVol", -80);
  EXPECT_EQ(fx->EffectiveGain(), 0.0f);
  EXPECT_EQ(direct->EffectiveGain(), 1.0f) << "not routed through the mixer";

  direct->volume = 7;  // read as 0..1
  EXPECT_EQ(direct->EffectiveGain(), 1.0f);
  direct->mute = true;
  EXPECT_EQ(direct->EffectiveGain(), 0.0f);
  direct->mute = false;
  world->Service<AudioSystem>().SetVolume(0.5f);
  EXPECT_EQ(direct->EffectiveGain(), 0.5f) << "listener volume";
}

// A group without an exposed parameter uses its own fader; a loop of parents is cut, not followed
// for ever.
TEST_F(MixerWorldTest, OwnFaderAndParentLoop) {
  auto g = std::make_unique<AudioMixerGroup>();
  g->SetId("MainMixer/Ambience");
  g->audioMixer = mixer;
  g->parent = sfx;
  g->volume = -6.0206f;
  auto* amb = static_cast<AudioMixerGroup*>(db->Add(std::move(g)));
  EXPECT_EQ(amb->groupName(), "Ambience");
  EXPECT_NEAR(amb->EffectiveGain(), 0.5f, 1e-4f);
  master->parent = amb;  // a data mistake
  EXPECT_NEAR(amb->EffectiveGain(), 0.5f, 1e-4f);
  master->parent = nullptr;
  g = std::make_unique<AudioMixerGroup>();
  g->SetId("Orphan");
  g->volumeParameter = "Missing";
  g->volume = -20;
  EXPECT_NEAR(g->EffectiveGain(), 0.1f, 1e-4f) << "no mixer: its own fader";
}

}  // namespace
}  // namespace nk
