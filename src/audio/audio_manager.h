// AudioManager: every game sound by its short id. Effects overlap on the effects source; music
// replaces the current track with a one-second fade out and in. The music and effects switches
// of the save manager mute their mixer channel (-80 dB) or open it (0 dB).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_data.h"
#include "audio/sound_type.h"
#include "core/singleton.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event.h"

namespace nk {

class AudioManager : public Singleton<AudioManager> {
  NK_COMPONENT(AudioManager)
 public:
  static constexpr std::string_view MASTER_VOLUME = "MasterVol";
  static constexpr std::string_view SFX_VOLUME = "SFXVol";
  static constexpr std::string_view BGM_VOLUME = "BGMVol";
  static constexpr float MAX_MASTER_VOLUME = 80.0f;
  static constexpr float MAX_SFX_VOLUME = 80.0f;
  static constexpr float MAX_BGM_VOLUME = 80.0f;
  static constexpr float BGM_TRANSITION_DELAY = 1.0f;  // seconds of each half of a music change

  // Scene data.
  std::vector<AudioData> _listAudioData;
  Ref<AudioSource> _audioSourceSFX;
  Ref<AudioSource> _audioSourceBGM;
  Ref<nk::AudioMixer> _audioMixer;

  const std::vector<AudioData>& ListAudioData() const { return _listAudioData; }
  AudioSource* AudioSourceSFX() const { return _audioSourceSFX.Get(); }
  AudioSource* AudioSourceBGM() const { return _audioSourceBGM.Get(); }
  nk::AudioMixer* GetAudioMixer() const { return _audioMixer.Get(); }

  // Setting a switch applies its mute at once.
  bool IsSFXOn() const { return _isSFXOn; }
  void SetIsSFXOn(bool value);
  bool IsBGMOn() const { return _isBGMOn; }
  void SetIsBGMOn(bool value);
  bool IsMasterOn() const { return _isMasterOn; }
  void SetIsMasterOn(bool value);

  // The first entry with exactly this id; nothing when there is none.
  void PlayAudio(std::string_view name);
  // Plays `name` through the sound manager when there is one (scenes and tests without it stay quiet).
  static void Play(std::string_view name) {
    if (AudioManager* a = Instance()) a->PlayAudio(name);
  }
  // One of the ids, chosen uniformly at random.
  void PlayAudio(const std::vector<std::string>& names);
  void PlayAudio(std::initializer_list<std::string> names);
  // A clip wrapped in a nameless entry.
  void PlayAudio(AudioClip* clip, SoundType soundTypeEnum, float vol = 1);
  void PlayAudio(const AudioData& audioData);
  void PlaySFX(const AudioData& audioDat);
  void PlayBGM(const AudioData& audioDat);
  // The ads hold the music while they play.
  void PauseBGM();
  void ResumeBGM();

  // volume 0..1 (clamped) onto the channel's parameter, linear in decibels: 1 is 0 dB, 0 is -80 dB.
  void SetVolume(AudioVolumeType audioVolType, float volume);
  // The channel at full volume when its switch is on, silent when it is off.
  void MuteUnMuteSound(AudioVolumeType audioType);

  // The entry with this id, or null.
  const AudioData* FindAudioData(std::string_view name) const;
  // Id of the last music fade started (-1 for none).
  int LastBGMTween() const { return _ltBGMCache; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Reflect(TypeBuilder<AudioManager>& t);

 private:
  void PlayAudioById(std::string name);  // for scene wiring and the console
  bool IsBGMFading() const;
  float ReadBGMVolume() const;
  void WriteBGMVolume(float db);
  // The level the music channel comes back to after a fade: silent while music is off.
  float BGMTargetVolume() const;
  void FadeInBGM(float from);

  bool _isSFXOn = true;
  bool _isBGMOn = true;
  bool _isMasterOn = true;
  int _ltBGMCache = -1;
  float bgmLevel_ = 0;        // dB of the music channel outside fades
  Ref<AudioClip> pendingClip_;  // the track a running fade switches to
  Subscription sfxSetting_;
  Subscription bgmSetting_;
};

}  // namespace nk
