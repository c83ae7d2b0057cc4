// A world with the shipped sound manager: its template, the mixer and the sound clips, loaded
// from the data folder, and shorthands for the mixer and the play log.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset.h"
#include "platform/scene/content_loader.h"
#include "support/test_world.h"

namespace nk::test {

class AudioManagerTest : public WorldTest {
 protected:
  void SetUp() override {
    ContentLoader loader(*world);
    loader.AddTemplateText(ReadShippedFile("templates/managers/AudioManager.json"), "templates/managers/AudioManager.json");
    loader.AddAssetsText(ReadShippedFile("assets/audio/mixer.json"), "assets/audio/mixer.json");
    loader.AddAssetsText(ReadShippedFile("assets/audio/sounds.json"), "assets/audio/sounds.json");
    LoadResult r = loader.Load();
    ASSERT_TRUE(r.ok()) << r.Text();
    audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->GetAudioMixer(), nullptr);
    Frames(2);  // Start reads the switches; then the save manager reads its file
  }

  float Param(std::string_view name) const {
    float db = 12345;
    audio->GetAudioMixer()->GetFloat(name, db);
    return db;
  }
  float BGMVol() const { return Param(AudioManager::BGM_VOLUME); }
  int Plays(std::string_view clip) const { return world->Service<AudioSystem>().CountPlays(clip); }
  AudioClip* Clip(std::string_view id) const { return world->Service<AssetDatabase>().FindAs<AudioClip>(id); }
  std::string MusicClip() const {
    AudioClip* c = audio->AudioSourceBGM()->clip.Get();
    return c ? c->displayName() : "";
  }
  SaveLoadDataManager* Save() const { return SaveLoadDataManager::Instance(); }

  AudioManager* audio = nullptr;
};

}  // namespace nk::test
