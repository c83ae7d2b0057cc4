// Listener-wide pause and volume, held by the world's audio system.
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

namespace nk {

bool AudioListener::pause() { return World::Current().Service<AudioSystem>().paused(); }
void AudioListener::SetPause(bool paused) { World::Current().Service<AudioSystem>().SetPaused(paused); }
float AudioListener::volume() { return World::Current().Service<AudioSystem>().volume(); }
void AudioListener::SetVolume(float v) { World::Current().Service<AudioSystem>().SetVolume(v); }

AudioListener* AudioListener::Current() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  for (AudioListener* l : w->FindObjectsOfType<AudioListener>())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

NK_REGISTER_COMPONENT(AudioListener)

}  // namespace nk
