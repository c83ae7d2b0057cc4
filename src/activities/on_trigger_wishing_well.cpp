// OnTriggerWishingWell: the talk point hands each use to the scene's well.
#include "activities/on_trigger_wishing_well.h"

#include "activities/wishing_well_scene_instance.h"

namespace nk {

// Passes each use on to the well's instance and words the prompt by its points, keeping no state
// of its own.
void OnTriggerWishingWell::Reflect(TypeBuilder<OnTriggerWishingWell>& t) {
  t.Method("Execute", &OnTriggerWishingWell::Execute);
}
NK_REGISTER_COMPONENT(OnTriggerWishingWell)

void OnTriggerWishingWell::Execute() {
  if (WishingWellSceneInstance* well = WishingWellSceneInstance::Instance()) well->Interact();
}

std::vector<std::string> OnTriggerWishingWell::TalkPrompt() const {
  WishingWellSceneInstance* well = WishingWellSceneInstance::Instance();
  // Without points the text leaves out the control, in line with the well's Interact, which does
  // nothing at 0 or below.
  if (!well || well->CurrentPoint() <= 0) return {"Throw things into the well", "Lempar barang ke sumur"};
  return {"{Interact}: make a wish", "{Interact}: minta hadiah"};
}

}  // namespace nk
