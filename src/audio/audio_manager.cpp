// The sound manager: table look-ups, effects, music changes with a fade out and in, and the
// mixer channels that follow the save manager's music and effects switches.
#include "audio/audio_manager.h"

#include <algorithm>
#include <cmath>

#include "persistence/save_load_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"

namespace nk {

namespace {
constexpr float SILENT_DB = -80.0f;
}  // namespace

void AudioManager::Reflect(TypeBuilder<AudioManager>& t) {
  Singleton<AudioManager>::Reflect(t);
  t.Default("_listAudioData", &AudioManager::_listAudioData);
  t.Field("_audioSourceSFX", &AudioManager::_audioSourceSFX);
  t.Field("_audioSourceBGM", &AudioManager::_audioSourceBGM);
  t.Field("_audioMixer", &AudioManager::_audioMixer);
  t.Property("IsSFXOn", &AudioManager::IsSFXOn, &AudioManager::SetIsSFXOn);
  t.Property("IsBGMOn", &AudioManager::IsBGMOn, &AudioManager::SetIsBGMOn);
  t.Property("IsMasterOn", &AudioManager::IsMasterOn, &AudioManager::SetIsMasterOn);
  t.Method("PlayAudio", &AudioManager::PlayAudioById);
  t.Method("PauseBGM", &AudioManager::PauseBGM);
  t.Method("ResumeBGM", &AudioManager::ResumeBGM);
}

void AudioManager::Awake() { RegisterSingleton(); }

void AudioManager::Start() {
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  if (!save) return;
  _isSFXOn = save->IsSFXOn();
  MuteUnMuteSound(AudioVolumeType::SFX);
  sfxSetting_ = Subscription(save->OnSFXValueChanged, [this](bool v) { SetIsSFXOn(v); });
  _isBGMOn = save->IsBGMOn();
  MuteUnMuteSound(AudioVolumeType::BGM);
  bgmSetting_ = Subscription(save->onBGMValueChanged, [this](bool v) { SetIsBGMOn(v); });
}

void AudioManager::OnDestroy() {
  sfxSetting_.Reset();
  bgmSetting_.Reset();
  Singleton<AudioManager>::OnDestroy();
}

void AudioManager::SetIsSFXOn(bool value) {
  _isSFXOn = value;
  MuteUnMuteSound(AudioVolumeType::SFX);
}

void AudioManager::SetIsBGMOn(bool value) {
  _isBGMOn = value;
  MuteUnMuteSound(AudioVolumeType::BGM);
}

void AudioManager::SetIsMasterOn(bool value) {
  _isMasterOn = value;
  MuteUnMuteSound(AudioVolumeType::Master);
}

const AudioData* AudioManager::FindAudioData(std::string_view name) const {
  for (const AudioData& d : _listAudioData)
    if (d.Name == name) return &d;
  return nullptr;
}

void AudioManager::PlayAudioById(std::string name) { PlayAudio(std::string_view(name)); }

void AudioManager::PlayAudio(std::string_view name) {
  // A copy: playing may run code that edits the table.
  if (const AudioData* d = FindAudioData(name)) PlayAudio(AudioData(*d));
}

void AudioManager::PlayAudio(const std::vector<std::string>& names) {
  if (names.empty()) return;
  int i = Random::Stream("audio").Range(0, static_cast<int>(names.size()));
  i = std::clamp(i, 0, static_cast<int>(names.size()) - 1);  // injected draws may be out of range
  PlayAudio(std::string_view(names[static_cast<size_t>(i)]));
}

void AudioManager::PlayAudio(std::initializer_list<std::string> names) {
  PlayAudio(std::vector<std::string>(names));
}

void AudioManager::PlayAudio(AudioClip* clip, SoundType soundTypeEnum, float vol) {
  PlayAudio(AudioData(clip, soundTypeEnum, vol));
}

void AudioManager::PlayAudio(const AudioData& audioData) {
  switch (audioData.SoundTypeEnum) {
    case SoundType::SFX: PlaySFX(audioData); break;
    case SoundType::BGM: PlayBGM(audioData); break;
  }
}

void AudioManager::PlaySFX(const AudioData& audioDat) {
  AudioClip* clip = audioDat.SoundClip.Get();
  AudioSource* source = _audioSourceSFX.Get();
  if (!clip || !source) return;
  source->PlayOneShot(clip, audioDat.Volume);
}

bool AudioManager::IsBGMFading() const {
  return _ltBGMCache != -1 && gameObject()->world()->tweens().IsTweening(_ltBGMCache);
}

float AudioManager::ReadBGMVolume() const {
  float db = 0;
  if (const nk::AudioMixer* m = _audioMixer.Get()) m->GetFloat(BGM_VOLUME, db);
  return db;
}

void AudioManager::WriteBGMVolume(float db) {
  if (nk::AudioMixer* m = _audioMixer.Get()) m->SetFloat(BGM_VOLUME, db);
}

float AudioManager::BGMTargetVolume() const { return _isBGMOn ? bgmLevel_ : SILENT_DB; }

void AudioManager::PlayBGM(const AudioData& audioDat) {
  AudioClip* clip = audioDat.SoundClip.Get();
  AudioSource* source = _audioSourceBGM.Get();
  if (!clip || !source) return;
  bool fading = IsBGMFading();
  if (!fading && !source->isPlaying()) {
    source->volume = audioDat.Volume;
    source->clip = clip;
    source->Play();
    return;
  }
  // Where the channel is heading: the track a running fade will switch to, else the current one.
  AudioClip* heading = fading ? pendingClip_.Get() : source->clip.Get();
  if (heading == clip) return;

  // Each new change starts from whatever the channel holds now; only the latest one switches
  // the track, and the music comes back to the level it had before the first fade.
  if (!fading) bgmLevel_ = ReadBGMVolume();
  TweenManager& tweens = gameObject()->world()->tweens();
  if (fading) tweens.Cancel(_ltBGMCache, false);
  float from = ReadBGMVolume();
  if (source->clip.Get() == clip && source->isPlaying()) {
    // Back to the track that is still sounding: just fade it in again.
    pendingClip_ = clip;
    FadeInBGM(from);
    return;
  }
  pendingClip_ = clip;
  float entryVolume = audioDat.Volume;
  Ref<AudioClip> next(clip);
  _ltBGMCache = tweens.Value(gameObject(), from, SILENT_DB, BGM_TRANSITION_DELAY, [this](float db) {
                      WriteBGMVolume(db);
                    })
                    .SetIgnoreTimeScale(true)
                    .SetOnComplete([this, next, entryVolume] {
                      AudioSource* src = _audioSourceBGM.Get();
                      WriteBGMVolume(SILENT_DB);
                      if (!src) return;
                      src->Stop();
                      src->volume = entryVolume;
                      src->clip = next.Get();
                      src->Play();
                      FadeInBGM(SILENT_DB);
                    })
                    .id();
}

void AudioManager::FadeInBGM(float from) {
  // The target is read at every step, so a switch flipped during the fade still counts.
  _ltBGMCache = gameObject()
                    ->world()
                    ->tweens()
                    .Value(gameObject(), 0.0f, 1.0f, BGM_TRANSITION_DELAY,
                           [this, from](float p) { WriteBGMVolume(from + (BGMTargetVolume() - from) * p); })
                    .SetIgnoreTimeScale(true)
                    .SetOnComplete([this] { WriteBGMVolume(BGMTargetVolume()); })
                    .id();
}

void AudioManager::PauseBGM() {
  if (AudioSource* s = _audioSourceBGM.Get()) s->Pause();
}

void AudioManager::ResumeBGM() {
  if (AudioSource* s = _audioSourceBGM.Get()) s->UnPause();
}

void AudioManager::SetVolume(AudioVolumeType audioVolType, float volume) {
  std::string_view param;
  float range = 0;
  switch (audioVolType) {
    case AudioVolumeType::Master: param = MASTER_VOLUME, range = MAX_MASTER_VOLUME; break;
    case AudioVolumeType::SFX: param = SFX_VOLUME, range = MAX_SFX_VOLUME; break;
    case AudioVolumeType::BGM: param = BGM_VOLUME, range = MAX_BGM_VOLUME; break;
    default: return;
  }
  volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  float db = volume * range - range;
  if (audioVolType == AudioVolumeType::BGM) bgmLevel_ = db;
  if (nk::AudioMixer* m = _audioMixer.Get()) m->SetFloat(param, db);
}

void AudioManager::MuteUnMuteSound(AudioVolumeType audioType) {
  switch (audioType) {
    case AudioVolumeType::Master: SetVolume(audioType, _isMasterOn ? 1.0f : 0.0f); break;
    case AudioVolumeType::SFX: SetVolume(audioType, _isSFXOn ? 1.0f : 0.0f); break;
    case AudioVolumeType::BGM: SetVolume(audioType, _isBGMOn ? 1.0f : 0.0f); break;
  }
}

NK_REGISTER_COMPONENT(AudioManager)

}  // namespace nk
