// Source playback against real time: one-shots end after their clip, loops go on, pause holds the
// time; the play log and the voice list say what sounded.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip_table.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"

namespace nk {
namespace {

class AudioSourceTest : public test::WorldTest {
 protected:
  AudioSourceTest() {
    mixer = AudioMixer::CreateDefault(world->Service<AssetDatabase>());
    clips = &world->Service<AudioClipTable>();
    audio = &world->Service<AudioSystem>();
    cash = clips->Register(AudioClip::Create("cash", 22050, 1, 44100));     // 0.5 s
    bgm = clips->Register(AudioClip::Create("bgm", 2 * 44100, 2, 44100));   // 2 s, stereo
    source = MakeSource("AudioManager/SFX", "SFX");
  }
  AudioSource* MakeSource(const std::string& path, const char* group) {
    GameObject* go = world->FindByPath(path.substr(0, path.find('/')));
    if (!go) go = GameObject::Create(path.substr(0, path.find('/')));
    auto* child = GameObject::Create(path.substr(path.find('/') + 1), go->transform());
    auto* s = child->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->outputAudioMixerGroup = mixer->FindGroup(group);
    return s;
  }
  std::vector<AudioEvent> Events() const {
    std::vector<AudioEvent> out;
    for (const AudioPlayRecord& r : audio->log()) out.push_back(r.event);
    return out;
  }

  AudioMixer* mixer;
  AudioClipTable* clips;
  AudioSystem* audio;
  AudioClip *cash, *bgm;
  AudioSource* source;
};

// A one-shot lasts exactly its clip's length of frames; two overlap.
TEST_F(AudioSourceTest, OneShotEndsAfterItsClipsLength) {
  source->PlayOneShot(cash, 0.8f);
  EXPECT_TRUE(source->isPlaying());
  Frames(29);  // 0.483 s
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(cash);
  EXPECT_EQ(source->oneShotCount(), 2u);
  Frames(1);  // 0.5 s for the first
  EXPECT_EQ(source->oneShotCount(), 1u);
  Frames(28);  // the second has moved 29 frames
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Events(), (std::vector<AudioEvent>{AudioEvent::PlayOneShot, AudioEvent::PlayOneShot, AudioEvent::End,
                                              AudioEvent::End}));
  const AudioPlayRecord& first = audio->log().front();
  EXPECT_EQ(first.clip, "cash");
  EXPECT_EQ(first.source, "AudioManager/SFX");
  EXPECT_EQ(first.group, "SFX");
  EXPECT_NEAR(first.volume, 0.8f, 1e-6f);
  EXPECT_NEAR(first.gain, 0.8f, 1e-6f);
  EXPECT_EQ(first.sourceRef.Get(), source);
  EXPECT_EQ(audio->CountPlays("cash"), 2);
  EXPECT_EQ(audio->log()[2].frame - first.frame, 30);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
  AudioSource* music = MakeSource("AudioManager/BGM", "BGM");
  music->clip = bgm;
  music->loop = true;
  music->Play();
  Seconds(5);  // two and a half loops
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 1.0f, 1e-3f);
  music->loop = false;  // read as it goes: the current pass is the last
  Seconds(0.99f);
  EXPECT_TRUE(music->isPlaying());
  Seconds(0.02f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(audio->log().back().event, AudioEvent::End);
}

// Pause holds the time (and the one-shots), UnPause goes on from there, Play starts over.
TEST_F(AudioSourceTest, PauseHoldsTheTime) {
  source->clip = bgm;
  source->Play();
  source->PlayOneShot(cash);
  Seconds(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  float held = source->time();
  EXPECT_NEAR(held, 0.25f, 1e-3f);
  Seconds(3);
  EXPECT_EQ(source->time(), held);
  EXPECT_EQ(source->oneShotCount(), 1u) << "a held one-shot does not end";
  EXPECT_TRUE(audio->Voices().empty()) << "nothing sounds while paused";
  source->UnPause();
  Seconds(0.5f);
  EXPECT_NEAR(source->time(), 0.75f, 1e-3f);
  EXPECT_EQ(source->oneShotCount(), 0u);
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

// Audio runs on real time: a paused game keeps its music; the listener's pause holds everything.
TEST_F(AudioSourceTest, TimeScaleDoesNotStopSoundButTheListenerPauseDoes) {
  source->clip = bgm;
  source->Play();
  Time::SetTimeScale(0);
  Seconds(1);
  EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
  AudioListener::SetPause(true);
  Seconds(0.5f);
  EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
  EXPECT_TRUE(audio->Voices().empty());
  AudioListener::SetPause(false);
  Seconds(0.5f);
  EXPECT_NEAR(source->time(), 1.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PitchSpeedsPlaybackAndMuteKeepsItGoing) {
  source->clip = bgm;
  source->pitch = 2;
  source->mute = true;
  source->Play();
  Seconds(0.5f);
  EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
  EXPECT_TRUE(source->isPlaying());
  auto voices = audio->Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].gain, 0.0f);
  EXPECT_EQ(voices[0].pitch, 2.0f);
  Seconds(0.5f);
  EXPECT_FALSE(source->isPlaying());
}

// What the desktop mixer reads: one entry per sounding clip, with its position and gain.
TEST_F(AudioSourceTest, VoicesDescribeWhatSoundsNow) {
  AudioSource* music = MakeSource("AudioManager/BGM", "BGM");
  music->clip = bgm;
  music->loop = true;
  music->volume = 0.5f;
  music->Play();
  source->PlayOneShot(cash, 0.5f);
  mixer->SetFloat("SFXVol", -6.0206f);
  Frames(6);
  auto voices = audio->Voices();
  ASSERT_EQ(voices.size(), 2u);
  const AudioVoice& m = voices[0].source == music ? voices[0] : voices[1];
  const AudioVoice& s = voices[0].source == music ? voices[1] : voices[0];
  EXPECT_EQ(m.clip, bgm);
  EXPECT_TRUE(m.loop);
  EXPECT_FALSE(m.oneShot);
  EXPECT_NEAR(m.position, 4410, 1);
  EXPECT_NEAR(m.gain, 0.5f, 1e-4f);
  EXPECT_TRUE(s.oneShot);
  EXPECT_NEAR(s.gain, 0.25f, 1e-4f);
  EXPECT_NE(m.id, s.id);
  EXPECT_EQ(m.channels, 2);
  ASSERT_TRUE(m.pcm);
  EXPECT_EQ(m.pcm->size(), 4u * 44100);
  // The buffer a mixer holds outlives new samples for the clip.
  std::shared_ptr<const std::vector<float>> held = m.pcm;
  bgm->SetData({0.5f, 0.5f}, 2, 44100);
  EXPECT_EQ(held->size(), 4u * 44100);
  uint64_t id = m.id;
  Frames(1);
  for (const AudioVoice& v : audio->Voices()) {
    if (v.source == music) {
      EXPECT_EQ(v.id, id) << "a voice keeps its id";
    }
  }
}

// Disabled sources do not play and warn; disabling stops; enabling plays a play-on-awake clip.
TEST_F(AudioSourceTest, EnablingAndDisabling) {
  source->clip = cash;
  source->gameObject()->SetActive(false);
  source->Play();
  source->PlayOneShot(cash);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Can not play a disabled audio source"), 2);
  EXPECT_EQ(audio->CountPlays(), 0);
  source->playOnAwake = true;
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->log().back().event, AudioEvent::Stop);
  source->SetEnabled(true);
  source->PlayOneShot(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "null AudioClip"), 1);
  source->clip = nullptr;
  source->Play();
  EXPECT_EQ(audio->CountPlays(), 2) << "a source with no clip plays nothing";
}

// A copy made by Instantiate has the settings but plays nothing of the original's.
TEST_F(AudioSourceTest, CopiesDoNotInheritPlayback) {
  source->clip = bgm;
  source->loop = true;
  source->Play();
  GameObject* copy = world->Instantiate(source->gameObject());
  auto* other = copy->GetComponent<AudioSource>();
  EXPECT_FALSE(other->isPlaying());
  EXPECT_TRUE(other->loop);
  EXPECT_EQ(other->clip.Get(), bgm);
  world->Destroy(source->gameObject());
  Frames(2);
  EXPECT_TRUE(audio->Voices().empty());
}

// Clips from data describe themselves: their declared length counts until a synthesiser (the
// desktop's) makes samples on first play; a failing synthesiser is tried once and warns.
TEST_F(AudioSourceTest, DescribedClipsAndTheSynthesiser) {
  auto described = std::make_unique<AudioClip>();
  described->SetId("punchHit");
  described->generator = "noise";
  described->duration = 0.25f;
  described->parameters.push_back({"decay", 8});
  auto* hit = static_cast<AudioClip*>(world->Service<AssetDatabase>().Add(std::move(described)));
  EXPECT_EQ(hit->samples(), 11025);
  EXPECT_NEAR(hit->length(), 0.25f, 1e-6f);
  EXPECT_EQ(clips->Find("punchHit"), hit) << "found through the asset table";
  EXPECT_FALSE(hit->hasData());

  int calls = 0;
  clips->SetSynthesizer([&](AudioClip& c) {
    ++calls;
    if (c.generator != "noise") return false;
    float frames = c.duration * 8000;
    return c.SetData(std::vector<float>(static_cast<size_t>(frames), 0.1f * c.Parameter("decay")), 1, 8000);
  });
  source->PlayOneShot(hit);
  EXPECT_TRUE(hit->hasData());
  EXPECT_EQ(hit->frequency, 8000);
  EXPECT_EQ(hit->samples(), 2000);
  EXPECT_EQ(hit->data()[0], 0.8f);
  Seconds(0.25f);
  EXPECT_FALSE(source->isPlaying());

  auto bad = std::make_unique<AudioClip>();
  bad->SetId("zumbri");
  bad->generator = "song";
  bad->duration = 1;
  AudioClip* z = static_cast<AudioClip*>(world->Service<AssetDatabase>().Add(std::move(bad)));
  source->PlayOneShot(z);
  source->PlayOneShot(z);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "could not make clip 'zumbri'"), 1);
  EXPECT_NEAR(z->length(), 1.0f, 1e-6f) << "still lasts its declared length";
}

TEST(AudioClipTest, SampleLayoutIsChecked) {
  test::TempDataDir dir;
  LogCapture log;
  AudioClip c;
  EXPECT_FALSE(c.SetData({0.1f, 0.2f}, 3, 44100));
  EXPECT_FALSE(c.SetData({0.1f, 0.2f}, 2, 0));
  EXPECT_FALSE(c.hasData());
  EXPECT_TRUE(c.SetData({0.1f, 0.2f, 0.3f}, 2, 100));
  EXPECT_EQ(c.samples(), 1) << "the partial frame is dropped";
  EXPECT_EQ(c.data().size(), 2u);
  EXPECT_NEAR(c.length(), 0.01f, 1e-7f);
  auto broken = AudioClip::Create("x", -5, 1, 44100);
  EXPECT_EQ(broken->samples(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

// The log keeps the latest records when a long run fills it.
TEST_F(AudioSourceTest, LogIsBounded) {
  for (size_t i = 0; i < AudioSystem::LOG_LIMIT + 5; ++i) source->PlayOneShot(cash);
  EXPECT_EQ(audio->log().size(), AudioSystem::LOG_LIMIT);
  EXPECT_EQ(audio->droppedRecords(), 5u);
  audio->ClearLog();
  EXPECT_EQ(audio->CountPlays(), 0);
}

}  // namespace
}  // namespace nk
