// The first game's hint line.
#include "ui/first_steps_hint.h"

#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "player/pickables_script.h"
#include "player/player_script.h"
#include "ui/binding_prompt.h"
#include "ui/language_text.h"

namespace nk {

const std::vector<std::string> FirstStepsHint::TEXT_BUY{
    "Go to the desk by the door, on your left, and press {Interact} to buy parts in the shop",
    "Ke meja dekat pintu di sebelah kiri, tekan {Interact} untuk belanja di toko"};
const std::vector<std::string> FirstStepsHint::TEXT_BUILD{
    "Carry the parts in: {Interact} picks up, {Place} puts down. Table and chair on the floor, the rest on the table",
    "Bawa barangnya masuk: {Interact} ambil, {Place} taruh. Meja dan kursi di lantai, sisanya di atas meja"};

void FirstStepsHint::Reflect(TypeBuilder<FirstStepsHint>& t) {
  t.Field("panel", &FirstStepsHint::panel);
  t.Field("text", &FirstStepsHint::text);
}

std::vector<std::string> FirstStepsHint::Step() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return {};
  for (const Ref<ComputerSetScript>& set : gm->computers)
    if (set) done_ = true;
  if (done_) return {};
  // Something bought lies in the café (or is in the hands): it is time to build.
  Transform* items = gm->WarnetItemParent.Get();
  bool bought = items && !items->gameObject()->GetComponentsInChildren<PickablesScript>().empty();
  PlayerScript* p = gm->playerScript.Get();
  if (p && p->heldObj) bought = true;
  return bought ? TEXT_BUILD : TEXT_BUY;
}

void FirstStepsHint::LateUpdate() {
  std::vector<std::string> templates = Step();
  GameManager* gm = GameManager::Instance();
  PlayerScript* p = gm ? gm->playerScript.Get() : nullptr;
  // Over the walking view only: the desk's screen and the panels have their own words.
  bool show = !templates.empty() && p && !p->IsDisableFirstPerson && Time::timeScale() != 0 && !gm->inCutscene;
  if (GameObject* back = panel.Get(); back && back->activeSelf() != show) back->SetActive(show);
  LanguageText* label = text.Get();
  if (!show || !label) return;
  const InputSystem& in = gameObject()->world()->Service<InputSystem>();
  std::vector<std::string> filled;
  for (size_t i = 0; i < templates.size(); ++i)
    filled.push_back(BindingPrompt::Format(in, templates[i], in.gamepadConnected(), static_cast<Language>(i)));
  if (filled == shown_) return;
  shown_ = filled;
  label->stringText = filled;
  label->UpdateCurrentLanguage();
}

NK_REGISTER_COMPONENT(FirstStepsHint)

}  // namespace nk
