// The synthesiser: a clip described in data gets exactly the length the headless timeline uses,
// at its own rate and channels; recipes end in silence without clipping; the shipped sound
// table is all playable.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_table.h"
#include "platform/core/asset.h"
#include "platform/core/layers.h"
#include "platform/scene/game_data.h"
#include "sound_builder.h"
#include "sound_synth.h"
#include "support/test_world.h"

namespace nk::desktop {
namespace {

std::unique_ptr<AudioClip> Described(const std::string& id, const std::string& generator, float duration,
                                     int frequency = 44100, int channels = 1) {
  auto c = std::make_unique<AudioClip>();
  c->SetId(id);
  c->generator = generator;
  c->duration = duration;
  c->frequency = frequency;
  c->channels = channels;
  return c;
}

float Peak(const std::vector<float>& v) {
  float p = 0;
  for (float s : v) p = std::max(p, std::fabs(s));
  return p;
}

// Samples == round(duration x rate) for every kind of description, so a sound ends exactly
// when the audio model says it does.
TEST(SoundSynthTest, DescribedClipsGetExactlyTheirDuration) {
  struct Case {
    const char* generator;
    float duration;
    int frequency, channels;
  };
  const Case cases[] = {{"tone", 0.25f, 44100, 1},  {"sweep", 0.12f, 48000, 1}, {"noise", 1.0f, 22050, 2},
                        {"chord", 1.6f, 44100, 2},  {"silence", 0.5f, 8000, 1}, {"cash", 0.9f, 44100, 1},
                        {"cash", 2.0f, 44100, 1},   {"cash", 0.3f, 32000, 2},   {"music", 10.0f, 44100, 1},
                        {"punchHit", 0.3f, 44100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.generator << " " << c.duration << " s at " << c.frequency << " x" << c.channels);
    auto clip = Described("x", c.generator, c.duration, c.frequency, c.channels);
    int64_t before = clip->samples();
    ASSERT_TRUE(SoundSynth::Fill(*clip));
    EXPECT_EQ(clip->samples(), before);
    EXPECT_EQ(clip->samples(), std::llround(static_cast<double>(c.duration) * c.frequency));
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->frequency, c.frequency);
    EXPECT_LE(Peak(clip->data()), 1.0f);
  }
}

// Without a duration a recipe takes its natural length, and the clip says so afterwards.
TEST(SoundSynthTest, RecipesHaveTheirNaturalLengthEndInSilenceAndRepeat) {
  for (const SoundRecipe& r : SoundSynth::Recipes()) {
    SCOPED_TRACE(r.name);
    std::vector<float> pcm = SoundSynth::Render(r, 44100);
    EXPECT_EQ(static_cast<int64_t>(pcm.size()), std::llround(static_cast<double>(r.seconds) * 44100));
    float peak = Peak(pcm);
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    // Ends without a click; a loop also starts quietly, so the seam is not heard.
    EXPECT_LT(std::fabs(pcm.back()), 1e-3f);
    if (r.loop) {
      EXPECT_LT(std::fabs(pcm.front()), 0.05f);
    }
    EXPECT_EQ(SoundSynth::Render(r, 44100), pcm);  // the same sound every run
    auto clip = Described(r.name, r.name, 0);
    ASSERT_TRUE(SoundSynth::Fill(*clip));
    EXPECT_NEAR(clip->duration, r.seconds, 1e-4f);
  }
}

TEST(SoundSynthTest, BadDescriptionsAreRefused) {
  struct Case {
    const char* id;
    const char* generator;
    float duration;
    bool ok;
  };
  const Case cases[] = {{"a", "tone", -1, false},          {"b", "tone", NAN, false},      {"c", "tone", 1e9f, false},
                        {"d", "warble", 0.5f, false},      {"cash", "warble", 0.5f, true},  {"footstep", "", 0, true},
                        {"e", "", 0.5f, false}};
  for (const Case& c : cases) {
    auto clip = Described(c.id, c.generator, c.duration);
    EXPECT_EQ(SoundSynth::Fill(*clip), c.ok) << c.id << " " << c.generator;
    if (!c.ok) {
      EXPECT_FALSE(clip->hasData());
    }
  }
}

// Generator settings change the sound the way their names say.
TEST(SoundSynthTest, ToneParametersShapeTheSound) {
  auto crossings = [](const std::vector<float>& v) {
    int n = 0;
    for (size_t i = 1; i < v.size(); ++i) n += (v[i - 1] < 0) != (v[i] < 0);
    return n;
  };
  auto low = Described("low", "tone", 1.0f), high = Described("high", "tone", 1.0f);
  low->parameters = {{"frequency", 200}};
  high->parameters = {{"frequency", 800}};
  ASSERT_TRUE(SoundSynth::Fill(*low) && SoundSynth::Fill(*high));
  EXPECT_NEAR(crossings(low->data()), 400, 4);
  EXPECT_NEAR(crossings(high->data()), 1600, 4);
  auto quiet = Described("quiet", "tone", 0.5f);
  quiet->parameters = {{"volume", 0.2f}, {"peak", 0.2f}};
  ASSERT_TRUE(SoundSynth::Fill(*quiet));
  EXPECT_NEAR(Peak(quiet->data()), 0.2f, 0.01f);
}

class SoundTableTest : public test::WorldTest {
 protected:
  ~SoundTableTest() override { Layers::Reset(); }
};

// Every clip the shipped data describes can be made, at the length it describes, and is what
// its id finds (a recipe of the same name does not hide it); the other recipes are there by
// name, made on first use.
TEST_F(SoundTableTest, ShippedClipsAndRecipesArePlayable) {
  ASSERT_TRUE(GameData::LoadAll(*world, NK_SOURCE_DATA_DIR).ok());
  auto& table = world->Service<AudioClipTable>();
  SoundSynth::Install(table);
  SoundSynth::RegisterRecipes(table, *world);
  int described = 0;
  for (AudioClip* c : world->Service<AssetDatabase>().All<AudioClip>()) {
    if (c->generator.empty()) continue;
    ++described;
    int64_t planned = c->samples();
    ASSERT_EQ(table.Find(c->id()), c) << c->id();
    EXPECT_TRUE(c->hasData()) << c->id() << " (" << c->generator << ")";
    if (c->duration > 0) {
      EXPECT_EQ(c->samples(), planned) << c->id();
    }
  }
  EXPECT_GT(described, 0);
  for (const SoundRecipe& r : SoundSynth::Recipes()) {
    AudioClip* c = table.Find(r.name);
    ASSERT_NE(c, nullptr) << r.name;
    EXPECT_TRUE(c->hasData()) << r.name;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "could not make clip"), 0);
}

// A note still ringing when a piece of music loops is heard again at the loop's start, where
// the next time round would hear it, and the join does not jump.
TEST(SoundBuilderTest, MusicLoopsHearTheirTailAgainAtTheStart) {
  constexpr int RATE = 8000;
  SoundBuilder b(1.5f, RATE);
  // Rings from 0.8 s over the loop's end at 1.0 s until 1.3 s.
  b.Tone(Wave::Sine, 0.8f, 0.5f, 200, 0.5f, {0.01f, 0, 1, 0.05f});
  b.LoopWrap(0.5f, 0.0f);
  std::vector<float> pcm = b.Finish(0.5f);
  ASSERT_EQ(pcm.size(), static_cast<size_t>(RATE));
  auto peakIn = [&](float from, float to) {
    float p = 0;
    for (size_t i = static_cast<size_t>(from * RATE); i < static_cast<size_t>(to * RATE); ++i) p = std::max(p, std::fabs(pcm[i]));
    return p;
  };
  EXPECT_GT(peakIn(0.0f, 0.2f), 0.4f) << "the tail is heard at the start";
  EXPECT_LT(peakIn(0.4f, 0.7f), 1e-6f) << "and nowhere else";
  float biggestStep = 0;
  for (size_t i = 1; i < pcm.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(pcm[i] - pcm[i - 1]));
  EXPECT_LE(std::fabs(pcm.front() - pcm.back()), biggestStep);
}

TEST(SoundBuilderTest, NotesAreEqualTemperedAndClipsFitTheirBuffer) {
  EXPECT_FLOAT_EQ(SoundBuilder::NoteHz(69), 440.0f);
  EXPECT_NEAR(SoundBuilder::NoteHz(60), 261.63f, 0.01f);
  EXPECT_NEAR(SoundBuilder::NoteHz(81), 880.0f, 1e-3f);
  // Notes past the end are cut, never written beyond the buffer.
  SoundBuilder b(0.1f, 1000);
  b.Tone(Wave::Square, 0.05f, 5.0f, 100, 1);
  b.Noise(0.09f, 3.0f, 1);
  EXPECT_EQ(b.Finish().size(), 100u);
}

}  // namespace
}  // namespace nk::desktop
