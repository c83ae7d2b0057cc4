// AudioListener: where the ears are (on the main camera), and the global pause and volume that
// every source hears through.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nk {

class AudioListener : public Component {
  NK_COMPONENT(AudioListener)

 public:
  // Of the current world.
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);
  // The enabled listener of the current world, if any.
  static AudioListener* Current();

  static void Reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace nk
