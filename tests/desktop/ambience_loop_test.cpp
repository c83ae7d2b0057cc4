// The loops that play on and on repeat without a seam: the café's ambience (the machines' hum,
// the street) and the music the menu starts, as the shipped data describes it. Around the point
// where a loop joins itself the sound is as loud as anywhere else and does not jump, so no tick
// or dip is heard every few seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset.h"
#include "platform/core/layers.h"
#include "platform/scene/game_data.h"
#include "sound_synth.h"
#include "support/test_world.h"

namespace nk::desktop {
namespace {

float Rms(const std::vector<float>& pcm, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    float s = pcm[(from + i) % pcm.size()];
    sum += static_cast<double>(s) * s;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

void ExpectSeamless(const std::vector<float>& pcm) {
  ASSERT_GT(pcm.size(), 44100u);
  // 20 ms either side of the join, read as the loop plays it (the end runs into the start).
  size_t window = 882;
  float seam = Rms(pcm, pcm.size() - window, 2 * window);
  float whole = Rms(pcm, 0, pcm.size());
  EXPECT_GT(seam, whole * 0.5f) << "the sound dips where the loop joins";
  float biggestStep = 0;
  for (size_t i = 1; i < pcm.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(pcm[i] - pcm[i - 1]));
  EXPECT_LE(std::fabs(pcm.front() - pcm.back()), biggestStep) << "the join jumps";
}

TEST(AmbienceLoopTest, TheLoopsJoinWithoutADipOrAJump) {
  for (const char* name : {"roomTone", "streetAmbience", "cafeMusic"}) {
    SCOPED_TRACE(name);
    const SoundRecipe* r = SoundSynth::FindRecipe(name);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->loop);
    ExpectSeamless(SoundSynth::Render(*r, 44100));
  }
}

class ShippedMusicTest : public test::WorldTest {
 protected:
  ~ShippedMusicTest() override { Layers::Reset(); }
};

// The music as the data describes it (eight bars): its join sounds like any of its other bar
// lines, no quieter just before it or just after it (a clip longer or shorter than the loop
// would be padded with silence or cut in the middle of a bar), and does not jump.
TEST_F(ShippedMusicTest, TheMenuMusicJoinsLikeItsOtherBarLines) {
  constexpr int BARS = 8;
  ASSERT_TRUE(GameData::LoadAll(*world, NK_SOURCE_DATA_DIR).ok());
  AudioClip* bgm = world->Service<AssetDatabase>().FindAs<AudioClip>("bgm");
  ASSERT_NE(bgm, nullptr);
  ASSERT_TRUE(SoundSynth::Fill(*bgm));
  std::vector<float> mono;
  for (int64_t i = 0; i < bgm->samples(); ++i) mono.push_back(bgm->data()[static_cast<size_t>(i * bgm->channels)]);
  ExpectSeamless(mono);
  // 5 ms: a faded or cut-off end is heard as a drop-out even when it is this short.
  size_t window = 220, bar = mono.size() / BARS;
  std::vector<float> before, after;
  for (int k = 1; k < BARS; ++k) {
    before.push_back(Rms(mono, bar * static_cast<size_t>(k) - window, window));
    after.push_back(Rms(mono, bar * static_cast<size_t>(k), window));
  }
  auto median = [](std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  EXPECT_GT(Rms(mono, mono.size() - window, window), 0.5f * median(before)) << "the loop's end is cut off or padded";
  EXPECT_GT(Rms(mono, 0, window), 0.5f * median(after)) << "the loop's start is not a bar line";
  // Long enough not to wear thin in the minute a player spends in the menu.
  EXPECT_GE(bgm->duration, 15.0f);
}

}  // namespace
}  // namespace nk::desktop
