// The software mixer under the audio model: what comes out is the clip times the gain the
// model computes from the mixer's decibels; playback is continuous across frames, rates are
// converted, and stopping, pausing and muting fade instead of clicking.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "support/test_world.h"
#include "voice_mixer.h"

namespace nk::desktop {
namespace {

// Constant samples make the output level the gain itself.
std::unique_ptr<AudioClip> Constant(const char* name, float value, int frames, int rate = 44100) {
  auto c = AudioClip::Create(name, frames, 1, rate);
  c->SetData(std::vector<float>(static_cast<size_t>(frames), value), 1, rate);
  return c;
}

std::vector<float> Mix(VoiceMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

float MaxStep(const std::vector<float>& v) {
  float s = 0;
  for (size_t i = 2; i < v.size(); ++i) s = std::max(s, std::fabs(v[i] - v[i - 2]));
  return s;
}

class VoiceMixerTest : public test::WorldTest {
 protected:
  VoiceMixerTest() {
    mixer = AudioMixer::CreateDefault(world->Service<AssetDatabase>());
    clip = Constant("level", 0.5f, 44100 * 4);
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = clip.get();
    source->loop = true;
  }
  // The model's voices into the mixer, then one buffer out (after the gain glide).
  float Level() {
    out.Submit(world->Service<AudioSystem>().Voices());
    Mix(out, 2048);
    std::vector<float> b = Mix(out, 512);
    return b[b.size() - 2];
  }
  AudioMixer* mixer;
  std::unique_ptr<AudioClip> clip;
  AudioSource* source;
  VoiceMixer out{44100};
};

// Decibels on the exposed parameters of the group chain become the sample level.
TEST_F(VoiceMixerTest, OutputFollowsTheMixerDecibels) {
  struct Case {
    const char* group;  // null: straight out, no mixer
    float masterDb, sfxDb, bgmDb;
    float level;  // 0.5 x 10^(dB / 20) along the chain; -80 dB is silence
  };
  const Case cases[] = {{"SFX", 0, 0, 0, 0.5f},          {"SFX", 0, -6, 0, 0.2506f},     {"SFX", -20, 0, 0, 0.05f},
                        {"SFX", -10, -10, 12, 0.05f},    {"BGM", 0, -80, -6, 0.2506f},   {"BGM", 0, 0, -80, 0.0f},
                        {"SFX", 6, 0, 0, 0.9976f},       {nullptr, -40, -40, -40, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.group ? c.group : "direct") << " " << c.masterDb << "/" << c.sfxDb << "/" << c.bgmDb);
    mixer->SetFloat(AudioMixer::MASTER_VOLUME, c.masterDb);
    mixer->SetFloat(AudioMixer::SFX_VOLUME, c.sfxDb);
    mixer->SetFloat(AudioMixer::BGM_VOLUME, c.bgmDb);
    source->outputAudioMixerGroup = c.group ? mixer->FindGroup(c.group) : nullptr;
    source->Play();
    EXPECT_NEAR(Level(), c.level, 1e-3f);
  }
}

// Halving the source's volume halves the output; a paused source or listener falls silent.
TEST_F(VoiceMixerTest, VolumeAndPause) {
  source->Play();
  EXPECT_NEAR(Level(), 0.5f, 1e-3f);
  source->volume = 0.5f;
  EXPECT_NEAR(Level(), 0.25f, 1e-3f);
  source->Pause();
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
  source->UnPause();
  EXPECT_NEAR(Level(), 0.25f, 1e-3f);
  world->Service<AudioSystem>().SetPaused(true);
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
}

// A clip at half the output rate plays for twice the output frames; a stopped voice fades out
// within a few milliseconds without a jump; one that ends by itself stops at its last sample.
TEST_F(VoiceMixerTest, RatesEndingsAndFades) {
  auto half = Constant("half", 0.5f, 1000, 22050);
  source->loop = false;
  source->clip = half.get();
  source->Play();
  out.Submit(world->Service<AudioSystem>().Voices());
  std::vector<float> b = Mix(out, 2500);
  int sounding = 0;
  for (size_t i = 0; i < b.size(); i += 2) sounding += std::fabs(b[i]) > 1e-4f;
  EXPECT_NEAR(sounding, 2000, 2);

  source->clip = clip.get();
  source->loop = true;
  source->Play();
  EXPECT_NEAR(Level(), 0.5f, 1e-3f);
  source->Stop();
  out.Submit(world->Service<AudioSystem>().Voices());
  std::vector<float> fade = Mix(out, 1024);
  EXPECT_LT(MaxStep(fade), 0.01f);
  EXPECT_NEAR(fade[fade.size() - 2], 0.0f, 1e-6f);
  EXPECT_EQ(out.activeVoices(), 1);
  Mix(out, 16);
  EXPECT_EQ(out.activeVoices(), 0);
}

// The mixer keeps its own position between frames: a looped ramp plays on where it was, even
// when the model's snapshot comes late or twice.
TEST_F(VoiceMixerTest, PlaybackIsContinuousAcrossSnapshots) {
  std::vector<float> ramp(1000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
  auto r = AudioClip::Create("ramp", 1000, 1, 44100);
  r->SetData(ramp, 1, 44100);
  source->clip = r.get();
  source->Play();
  std::vector<float> all;
  for (int frame = 0; frame < 6; ++frame) {
    if (frame != 3) out.Submit(world->Service<AudioSystem>().Voices());  // one frame sends nothing new
    std::vector<float> b = Mix(out, 300);
    all.insert(all.end(), b.begin(), b.end());
    world->Step(1.0f / 60.0f);
  }
  // After the short fade-in, each sample is the next step of the ramp, wrapping at the loop.
  for (size_t i = 2 * 400; i + 2 < all.size(); i += 2) {
    float d = all[i + 2] - all[i];
    EXPECT_TRUE(std::fabs(d - 0.001f) < 1e-4f || d < -0.9f) << "sample " << i / 2 << ": " << d;
  }
}

TEST_F(VoiceMixerTest, MuteGlidesDownAndBack) {
  source->Play();
  EXPECT_NEAR(Level(), 0.5f, 1e-3f);
  out.SetMasterGain(0);
  std::vector<float> b = Mix(out, 1024);
  EXPECT_LT(MaxStep(b), 0.01f);
  EXPECT_NEAR(b[b.size() - 2], 0.0f, 1e-6f);
  out.SetMasterGain(1);
  Mix(out, 1024);
  EXPECT_NEAR(Mix(out, 16)[30], 0.5f, 1e-3f);
}

// A positioned sound is panned towards the side it is on and falls off with distance past the
// source's minDistance; an unpositioned one is the same in both ears wherever it is.
TEST_F(VoiceMixerTest, PositionedSoundsPanAndFallOff) {
  source->minDistance = 2;
  source->maxDistance = 40;
  source->Play();
  ListenerPose ears;
  ears.position = {0, 1, 0};
  ears.rotation = math::Euler(0, 90, 0);  // facing +x: its right is -z
  struct Case {
    Vector3 at;
    float blend;
    float left, right;  // times the plain gain
  };
  const float r2 = std::sqrt(2.0f);
  const Case cases[] = {{{0, 1, -1}, 1, 0, r2},     {{0, 1, 1}, 1, r2, 0},          {{5, 1, 0}, 1, 0.4f, 0.4f},
                        {{0, 1, -4}, 1, 0, r2 / 2}, {{0, 1, -100}, 1, 0, 0},         {{0, 1, -4}, 0, 1, 1},
                        {{1, 1, 0}, 0.5f, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z << " blend " << c.blend);
    source->transform()->SetPosition(c.at);
    source->spatialBlend = c.blend;
    std::vector<AudioVoice> voices = world->Service<AudioSystem>().Voices();
    ASSERT_EQ(voices.size(), 1u);
    float l = 0, r = 0;
    VoiceMixer::SpatialGains(voices[0], ears, l, r);
    EXPECT_NEAR(l, voices[0].gain * c.left, 1e-4f);
    EXPECT_NEAR(r, voices[0].gain * c.right, 1e-4f);
  }
  // And what is mixed follows: the right ear only, for a sound on the right.
  source->transform()->SetPosition({0, 1, -1});
  source->spatialBlend = 1;
  out.Submit(world->Service<AudioSystem>().Voices(), ears);
  Mix(out, 2048);
  std::vector<float> b = Mix(out, 64);
  EXPECT_NEAR(b[0], 0.0f, 1e-4f);
  EXPECT_NEAR(b[1], 0.5f * r2, 1e-3f);
}

// Damaged voices (no samples, a bad layout, NaN gain) are skipped, never read.
TEST(VoiceMixerInputTest, BadVoicesAreSkipped) {
  VoiceMixer m(44100);
  auto pcm = std::make_shared<const std::vector<float>>(100, 0.5f);
  std::vector<AudioVoice> voices(4);
  voices[0].id = 1;  // no pcm
  voices[1].id = 2, voices[1].pcm = pcm, voices[1].channels = 3;
  voices[2].id = 3, voices[2].pcm = pcm, voices[2].frequency = 0;
  voices[3].id = 4, voices[3].pcm = pcm, voices[3].gain = NAN;
  m.Submit(voices);
  std::vector<float> b = Mix(m, 64);
  for (float s : b) EXPECT_EQ(s, 0.0f);
  EXPECT_LE(m.activeVoices(), 1);
}

}  // namespace
}  // namespace nk::desktop
