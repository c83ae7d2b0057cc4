// The builder scene's test buttons.
#include "building/external_calls.h"

#include "building/object_placer.h"
#include "building/object_selector.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/binding_prompt.h"
#include "ui/language_text.h"

namespace nk {

namespace {
// The key help names the controls as they are bound (the menu's own keys, not E and the left
// button the hands already use).
const std::vector<std::string> KEY_HELP{
    "Open Build Menu: {BuildMenu}\nCollapse Menu: {CollapseMenu}\nPlace: {Place}\nRotate: {RotatePos}\n"
    "Remove mode: {RemoveMode}  Delete: {RemoveObject}\nHide Buttons: {HideBuildButtons}",
    "Buka menu bangun: {BuildMenu}\nLipat menu: {CollapseMenu}\nTaruh: {Place}\nPutar: {RotatePos}\n"
    "Mode hapus: {RemoveMode}  Hapus: {RemoveObject}\nSembunyikan tombol: {HideBuildButtons}"};
const char* BoolText(bool v) { return v ? "True" : "False"; }
}  // namespace

void ExternalCalls::Reflect(TypeBuilder<ExternalCalls>& t) {
  t.Default("hide", &ExternalCalls::hide);
  t.Field("op", &ExternalCalls::op);
  t.Field("os", &ExternalCalls::os);
  t.Default("btnHor", &ExternalCalls::btnHor);
  t.Default("btnVert", &ExternalCalls::btnVert);
  t.Default("placeForward", &ExternalCalls::placeForward);
  t.Default("snapRotation", &ExternalCalls::snapRotation);
  t.Default("hideKey", &ExternalCalls::hideKey);
  t.Field("panel", &ExternalCalls::panel);
  t.Field("labels", &ExternalCalls::labels);
  t.Field("keyHelp", &ExternalCalls::keyHelp);
  t.Method("ToggleOP", &ExternalCalls::ToggleOP);
  t.Method("ToggleOS", &ExternalCalls::ToggleOS);
  t.Method("ToggleEnableOP", &ExternalCalls::ToggleEnableOP);
  t.Method("ToggleEnableOS", &ExternalCalls::ToggleEnableOS);
  t.Method("SwapPlaceMode", &ExternalCalls::SwapPlaceMode);
  t.Method("SwapRotationMode", &ExternalCalls::SwapRotationMode);
}

void ExternalCalls::Start() {
  if (ObjectPlacer* p = op.Get()) {
    p->OnGhostObjectCreation.Add([] { Log::Info("ExternalCalls", "Created ghost"); });
    p->OnGhostObjectDestroy.Add([] { Log::Info("ExternalCalls", "Deleted ghost"); });
    p->OnGhostObjectPlace.Add([] { Log::Info("ExternalCalls", "Placed Item"); });
  }
  if (ObjectSelector* s = os.Get()) {
    s->OnItemSelect.Add([](int i) { Log::Info("ExternalCalls", "Selected: " + std::to_string(i)); });
    s->OnMenuToggle.Add([](bool v) { Log::Info("ExternalCalls", std::string("Selection menu is active: ") + BoolText(v)); });
    s->OnMenuCollapse.Add([](bool v) { Log::Info("ExternalCalls", std::string("Selection menu is collapsed: ") + BoolText(v)); });
  }
  for (size_t i = 0; i < labels.size(); ++i)
    if (Text* label = labels[i].Get()) {
      RectTransform* rt = RectTransform::Of(label->transform()->parent() ? label->transform()->parent()->gameObject() : label->gameObject());
      rt->SetSizeDelta(Vector2(static_cast<float>(btnHor), static_cast<float>(btnVert)));
    }
}

std::vector<std::string> ExternalCalls::RowLabels() const {
  return {"Toggle Obj Placer",
          "Toggle Obj Selector",
          std::string(opStatus ? "Disable" : "Enable") + " Obj Placer",
          std::string(osStatus ? "Disable" : "Enable") + " Obj Selector",
          std::string("To ") + (placeForward ? "TPS mode" : "FPS mode"),
          std::string("To ") + (snapRotation ? "Snap Rot" : "Face me Rot")};
}

void ExternalCalls::Update() {
  if (!hideKey.empty() && Input::GetActionDown(hideKey)) hide = !hide;
  if (GameObject* p = panel.Get(); p && p->activeSelf() == hide) p->SetActive(!hide);
  if (hide) return;
  std::vector<std::string> rows = RowLabels();
  for (size_t i = 0; i < labels.size() && i < rows.size(); ++i)
    if (Text* label = labels[i].Get(); label && label->text != rows[i]) label->SetText(rows[i]);
  if (LanguageText* help = keyHelp.Get()) {
    const InputSystem& in = gameObject()->world()->Service<InputSystem>();
    bool pad = in.gamepadConnected();
    std::vector<std::string> filled;
    for (size_t i = 0; i < KEY_HELP.size(); ++i)
      filled.push_back(BindingPrompt::Format(in, KEY_HELP[i], pad, static_cast<Language>(i)));
    if (filled != shownHelp_) {
      shownHelp_ = filled;
      help->stringText = filled;
      help->UpdateCurrentLanguage();
    }
  }
}

void ExternalCalls::ToggleOP() {
  if (ObjectPlacer* p = op.Get()) p->Toggle();
}

void ExternalCalls::ToggleOS() {
  if (ObjectSelector* s = os.Get()) s->Toggle();
}

void ExternalCalls::ToggleEnableOP() {
  opStatus = !opStatus;
  if (ObjectPlacer* p = op.Get()) p->Enable(opStatus);
}

void ExternalCalls::ToggleEnableOS() {
  osStatus = !osStatus;
  opStatus = osStatus;
  if (ObjectSelector* s = os.Get()) s->Enable(osStatus);
}

void ExternalCalls::SwapPlaceMode() {
  placeForward = !placeForward;
  if (ObjectPlacer* p = op.Get()) p->SetPlaceMode(placeForward ? PlaceMode::screenCenter : PlaceMode::mousePos);
}

void ExternalCalls::SwapRotationMode() {
  snapRotation = !snapRotation;
  if (ObjectPlacer* p = op.Get()) p->SetRotaionMode(snapRotation ? RotationMode::snap : RotationMode::facePlacer);
}

NK_REGISTER_COMPONENT(ExternalCalls)

}  // namespace nk
