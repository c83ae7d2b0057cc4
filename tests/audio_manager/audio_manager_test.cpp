// The sound manager's table, effects, volumes and the switches that mute its channels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio_manager_fixture.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace nk::test {
namespace {

// Every id some part of the game plays is in the shipped table, with a clip and the right kind.
TEST_F(AudioManagerTest, ShippedTableCoversEverySoundTheGamePlays) {
  const std::vector<std::string> effects = {
      "pickup", "throw", "place", "punchSwing1", "punchSwing2", "punchHit", "drama", "cash", "duck",
      "receiveMoney", "cheer2", "openElectric", "closeElectric", "fart", "CasinoMedium", "Celebration", "card",
      "card2", "basketcheer1", "basketcheer2", "basketcheer3", "zumbri", "teknisiJoget", "police", "jailed",
      "questInteract", "questFinish", "wishingwellInteract", "wishingwellPoint", "billingTolak"};
  for (const std::string& id : effects) {
    const AudioData* d = audio->FindAudioData(id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_NE(d->SoundClip.Get(), nullptr) << id;
    EXPECT_EQ(d->SoundTypeEnum, SoundType::SFX) << id;
    EXPECT_GT(d->SoundClip->length(), 0) << id;
  }
  for (const char* id : {"bgm", "bgmGame"}) {
    const AudioData* d = audio->FindAudioData(id);
    ASSERT_NE(d, nullptr) << id;
    EXPECT_EQ(d->SoundTypeEnum, SoundType::BGM) << id;
  }
  // Effects and music each go through their own fader, both under the master.
  AudioMixerGroup* sfx = audio->AudioSourceSFX()->outputAudioMixerGroup.Get();
  AudioMixerGroup* bgm = audio->AudioSourceBGM()->outputAudioMixerGroup.Get();
  ASSERT_TRUE(sfx && bgm);
  EXPECT_EQ(sfx->volumeParameter, "SFXVol");
  EXPECT_EQ(bgm->volumeParameter, "BGMVol");
  EXPECT_EQ(sfx->parent->volumeParameter, "MasterVol");
  EXPECT_EQ(bgm->parent.Get(), sfx->parent.Get());
  EXPECT_TRUE(audio->AudioSourceBGM()->loop);
}

TEST_F(AudioManagerTest, PlaysEffectsByExactIdAndOverlapsThem) {
  audio->PlayAudio("cash");
  audio->PlayAudio("cash");
  EXPECT_EQ(Plays("cash"), 2);
  EXPECT_EQ(audio->AudioSourceSFX()->oneShotCount(), 2u);
  const AudioPlayRecord* last = world->Service<AudioSystem>().LastPlay("cash");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->event, AudioEvent::PlayOneShot);
  EXPECT_EQ(last->group, "SFX");

  // Ids are case-sensitive; unknown and empty ids play nothing.
  for (const char* id : {"Cash", "nothing-here", ""}) audio->PlayAudio(id);
  EXPECT_EQ(world->Service<AudioSystem>().CountPlays(), 2);
}

TEST_F(AudioManagerTest, PlaysAClipDirectlyAtItsVolume) {
  audio->PlayAudio(Clip("duck"), SoundType::SFX, 0.5f);
  const AudioPlayRecord* last = world->Service<AudioSystem>().LastPlay("duck");
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(last->volume, 0.5f);
  // An entry of another kind than effect or music plays nowhere; one without a clip neither.
  audio->PlayAudio(AudioData(Clip("duck"), static_cast<SoundType>(7), 1));
  audio->PlayAudio(AudioData("empty", nullptr, SoundType::SFX, 1));
  audio->PlayAudio(AudioData("empty", nullptr, SoundType::BGM, 1));
  EXPECT_EQ(world->Service<AudioSystem>().CountPlays(), 1);
}

// A choice between two ids is uniform: each about half of many plays.
TEST_F(AudioManagerTest, RandomChoiceOfTwoIdsPlaysEachAboutHalfTheTime) {
  const int N = 2000;
  for (int i = 0; i < N; ++i) audio->PlayAudio({"punchSwing1", "punchSwing2"});
  int first = Plays("punchSwing1"), second = Plays("punchSwing2");
  EXPECT_EQ(first + second, N);
  EXPECT_GT(first, N * 0.45);
  EXPECT_GT(second, N * 0.45);

  // The draw comes from the manager's own stream; an empty list plays nothing.
  Random::Stream("audio").InjectInts({1, 0});
  std::vector<std::string> ids = {"card", "card2"};
  audio->PlayAudio(ids);
  audio->PlayAudio(ids);
  EXPECT_EQ(Plays("card2"), 1);
  EXPECT_EQ(Plays("card"), 1);
  audio->PlayAudio(std::vector<std::string>{});
  EXPECT_EQ(world->Service<AudioSystem>().CountPlays(), N + 2);
}

struct VolumeCase {
  AudioVolumeType type;
  float volume;
  const char* param;
  float db;
};

TEST_F(AudioManagerTest, SetVolumeIsLinearInDecibelsAndClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const VolumeCase cases[] = {
      {AudioVolumeType::Master, 1, "MasterVol", 0},    {AudioVolumeType::Master, 0, "MasterVol", -80},
      {AudioVolumeType::SFX, 0.5f, "SFXVol", -40},     {AudioVolumeType::SFX, 1.5f, "SFXVol", 0},
      {AudioVolumeType::BGM, -2, "BGMVol", -80},       {AudioVolumeType::BGM, 0.25f, "BGMVol", -60},
      {AudioVolumeType::SFX, nan, "SFXVol", -80},
  };
  for (const VolumeCase& c : cases) {
    audio->SetVolume(c.type, c.volume);
    EXPECT_FLOAT_EQ(Param(c.param), c.db) << c.param << " at " << c.volume;
  }
  // Not a channel: nothing changes.
  float before[] = {Param("MasterVol"), Param("SFXVol"), Param("BGMVol")};
  audio->SetVolume(static_cast<AudioVolumeType>(9), 1);
  EXPECT_FLOAT_EQ(Param("MasterVol"), before[0]);
  EXPECT_FLOAT_EQ(Param("SFXVol"), before[1]);
  EXPECT_FLOAT_EQ(Param("BGMVol"), before[2]);
}

// The settings switches mute a channel at -80 dB and open it again at 0 dB.
TEST_F(AudioManagerTest, SettingsSwitchesMuteAndUnmuteTheirChannel) {
  SaveLoadDataManager* save = Save();
  save->SetIsSFXOn(false);
  EXPECT_FALSE(audio->IsSFXOn());
  EXPECT_FLOAT_EQ(Param("SFXVol"), -80);
  EXPECT_FLOAT_EQ(Param("BGMVol"), 0);
  save->SetIsSFXOn(true);
  EXPECT_FLOAT_EQ(Param("SFXVol"), 0);

  save->SetIsBGMOn(false);
  EXPECT_FALSE(audio->IsBGMOn());
  EXPECT_FLOAT_EQ(Param("BGMVol"), -80);
  EXPECT_FLOAT_EQ(Param("SFXVol"), 0);
  save->SetIsBGMOn(true);
  EXPECT_FLOAT_EQ(Param("BGMVol"), 0);

  // The master flag has no setting; its own switch still mutes it.
  audio->SetIsMasterOn(false);
  EXPECT_FLOAT_EQ(Param("MasterVol"), -80);
  audio->SetIsMasterOn(true);
  EXPECT_FLOAT_EQ(Param("MasterVol"), 0);

  // A muted effect still plays, silently, so nothing is skipped when it comes back.
  save->SetIsSFXOn(false);
  audio->PlayAudio("cash");
  const AudioPlayRecord* last = world->Service<AudioSystem>().LastPlay("cash");
  ASSERT_NE(last, nullptr);
  EXPECT_FLOAT_EQ(last->gain, 0);
}

// At its first frame the manager takes the switches the save manager already holds.
TEST_F(AudioManagerTest, StartTakesTheSavedSwitches) {
  GameObject* go = audio->gameObject();
  world->DestroyImmediate(go);
  Frames(1);
  SaveLoadDataManager* save = Save();
  save->Load();  // so the switches below are not refused before the file was read
  save->SetIsBGMOn(false);
  save->SetIsSFXOn(false);

  GameObject* copy = world->Instantiate(world->LoadResource("Managers/AudioManager"));
  auto* fresh = copy->GetComponent<AudioManager>();
  fresh->GetAudioMixer()->SetFloat("SFXVol", 0);
  fresh->GetAudioMixer()->SetFloat("BGMVol", 0);
  Frames(1);
  EXPECT_FALSE(fresh->IsSFXOn());
  EXPECT_FALSE(fresh->IsBGMOn());
  float db = 0;
  fresh->GetAudioMixer()->GetFloat("SFXVol", db);
  EXPECT_FLOAT_EQ(db, -80);
  fresh->GetAudioMixer()->GetFloat("BGMVol", db);
  EXPECT_FLOAT_EQ(db, -80);
}

// Without sources or a mixer (a manager made in code), every call is a quiet no-op.
TEST_F(AudioManagerTest, MissingSourcesAndMixerAreIgnored) {
  std::vector<AudioData> table = audio->ListAudioData();
  nk::AudioMixer* mixer = audio->GetAudioMixer();
  world->DestroyImmediate(audio->gameObject());
  auto* bare = GameObject::Create("Bare")->AddComponent<AudioManager>();
  bare->_listAudioData = table;
  bare->PlayAudio("cash");
  bare->PlayAudio("bgm");
  bare->SetVolume(AudioVolumeType::SFX, 0);
  bare->SetIsBGMOn(false);
  bare->PauseBGM();
  bare->ResumeBGM();
  Frames(2);
  EXPECT_EQ(world->Service<AudioSystem>().CountPlays(), 0);
  float db = 1;
  mixer->GetFloat("SFXVol", db);
  EXPECT_FLOAT_EQ(db, 0);
}

}  // namespace
}  // namespace nk::test
