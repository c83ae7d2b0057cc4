// The café's ambience loops (the machines' hum, the street) repeat without a seam: around the
// point where the loop joins itself the sound is as loud as anywhere else and does not jump,
// so no tick or dip is heard every few seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound_synth.h"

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

TEST(AmbienceLoopTest, TheLoopsJoinWithoutADipOrAJump) {
  for (const char* name : {"roomTone", "streetAmbience"}) {
    SCOPED_TRACE(name);
    const SoundRecipe* r = SoundSynth::FindRecipe(name);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->loop);
    std::vector<float> pcm = SoundSynth::Render(*r, 44100);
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
}

}  // namespace
}  // namespace nk::desktop
