// The sound of a click, then the ordinary click.
#include "ui/button_with_sound.h"

#include "audio/audio_manager.h"
#include "platform/core/game_object.h"
#include "ui/animation_click_down_and_up.h"

namespace nk {

void ButtonWithSound::Reflect(TypeBuilder<ButtonWithSound>& t) {
  Button::ReflectButton(t);
  t.Default("AudioName", &ButtonWithSound::AudioName);
  t.Property("IsInteractableAndAnimated", &ButtonWithSound::IsInteractableAndAnimated,
             &ButtonWithSound::SetIsInteractableAndAnimated);
  t.Method("SetIsInteractableAndAnimated", &ButtonWithSound::SetIsInteractableAndAnimated);
}

void ButtonWithSound::SetIsInteractableAndAnimated(bool value) {
  SetInteractable(value);
  if (auto* anim = GetComponent<AnimationClickDownAndUp>()) anim->SetEnabled(value);
}

void ButtonWithSound::OnPointerClick(PointerEventData& e) {
  // Only a click the button will act on makes a sound.
  if (!AudioName.empty() && IsInteractable() && isActiveAndEnabled() && e.button == PointerButton::Left)
    AudioManager::Play(AudioName);
  Button::OnPointerClick(e);
}

NK_REGISTER_COMPONENT(ButtonWithSound)

}  // namespace nk
