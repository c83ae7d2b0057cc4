// The screen-wide effects: pop-up messages, fades around scene changes, the input blocker and
// the loading screen, each driven by tweens and delayed calls on the manager's own objects.
#include "ui/ui_utility_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "persistence/save_load_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/lt_animation_controller.h"

namespace nk {

namespace {

TweenManager& Tweens(const Component* c) { return c->gameObject()->world()->tweens(); }

// An id still names a running tween or timer; a cancelled or finished one counts as none, so
// a tween killed from outside cannot block its effect for the rest of the run.
bool Running(const Component* c, int id) { return id != -1 && Tweens(c).IsTweening(id); }

void SetActive(const Ref<GameObject>& go, bool value) {
  if (GameObject* g = go.Get()) g->SetActive(value);
}

}  // namespace

void UIUtilityManager::Reflect(TypeBuilder<UIUtilityManager>& t) {
  Singleton<UIUtilityManager>::Reflect(t);
  t.Field("_popUpText", &UIUtilityManager::_popUpText);
  t.Default("_popUpTextCG", &UIUtilityManager::_popUpTextCG);
  t.Default("_popUpBackdrop", &UIUtilityManager::_popUpBackdrop);
  t.Default("_popUpTextAnimation", &UIUtilityManager::_popUpTextAnimation);
  t.Field("_fadeTransitionCG", &UIUtilityManager::_fadeTransitionCG);
  t.Default("_fadeInTransition", &UIUtilityManager::_fadeInTransition);
  t.Default("_fadeOutTransition", &UIUtilityManager::_fadeOutTransition);
  t.Field("_invisibleBlockerGO", &UIUtilityManager::_invisibleBlockerGO);
  t.Field("_loaderScreenGO", &UIUtilityManager::_loaderScreenGO);
  t.Default("_loaderProgressGO", &UIUtilityManager::_loaderProgressGO);
  t.Default("_loaderProgressFill", &UIUtilityManager::_loaderProgressFill);
  t.Default("_loaderProgressText", &UIUtilityManager::_loaderProgressText);
  t.Method("PopUpText", &UIUtilityManager::PopUpTextDefault);
  t.Method("FadeTransition", &UIUtilityManager::FadeTransitionDefault);
  t.Method("InvisibleBlocker", &UIUtilityManager::InvisibleBlocker);
  t.Method("StartLoaderScreen", &UIUtilityManager::StartLoaderScreenFor);
  t.Method("DoneLoaderScreen", &UIUtilityManager::DoneLoaderScreen);
  t.Method("SetLoaderProgress", &UIUtilityManager::SetLoaderProgress);
}

void UIUtilityManager::Awake() { RegisterSingleton(); }

CanvasGroup* UIUtilityManager::popUpTextCG() {
  if (!_popUpTextCG && _popUpText) _popUpTextCG = _popUpText->GetComponent<CanvasGroup>();
  return _popUpTextCG.Get();
}

const std::string* UIUtilityManager::PickLanguage(const std::vector<std::string>& texts) {
  if (texts.empty()) return nullptr;
  Language lang = Language::Indonesia;
  if (SaveLoadDataManager* save = SaveLoadDataManager::Instance()) lang = save->GetLanguage();
  auto index = static_cast<size_t>(lang);
  return index < texts.size() ? &texts[index] : &texts.front();
}

void UIUtilityManager::PopUpText(const std::string& message, float duration, const Color& color) {
  if (message.empty() || Running(this, _ltPopUpText)) return;
  Text* text = _popUpText.Get();
  if (!text) return;
  if (duration <= 0) duration = POP_UP_TEXT_DEFAULT_DURATION;
  text->text = message;
  text->color = color;
  Ref<Text> textRef(text);
  Ref<UIUtilityManager> self(this);
  auto done = [self, textRef] {
    UIUtilityManager* m = self.Get();
    if (!m) return;
    m->_ltPopUpText = -1;
    if (CanvasGroup* cg = m->popUpTextCG()) cg->alpha = 1;
    if (Text* t = textRef.Get()) t->text.clear();
    m->ShowBackdrop(false);
  };
  CanvasGroup* cg = popUpTextCG();
  ShowBackdrop(true, cg ? 0.0f : 1.0f);
  if (!cg) {
    // Without a canvas group the message simply stays for its time.
    _ltPopUpText = Tweens(this).DelayedCall(text->gameObject(), duration, done).id();
    return;
  }
  cg->alpha = 0;
  Ref<CanvasGroup> cgRef(cg);
  _ltPopUpText = Tweens(this)
                     .Custom(cg->gameObject(), duration, nullptr,
                             [self, cgRef](float p) {
                               CanvasGroup* g = cgRef.Get();
                               if (!g || !self) return;
                               g->alpha = self->_popUpTextAnimation.Evaluate(p);
                               self->ShowBackdrop(true, g->alpha);
                             })
                     .SetOnComplete(done)
                     .id();
}

void UIUtilityManager::ShowBackdrop(bool shown, float alpha) {
  RectTransform* panel = _popUpBackdrop.Get();
  if (!panel) return;
  panel->gameObject()->SetActive(shown);
  if (!shown) return;
  if (auto* group = panel->gameObject()->GetComponent<CanvasGroup>()) group->alpha = alpha;
  Text* text = _popUpText.Get();
  auto* textRect = text ? text->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!textRect) return;
  // A margin of about half a line around what the message takes.
  TextLayout laid = text->Layout();
  float margin = laid.fontSize * 0.6f;
  panel->anchoredPosition = textRect->anchoredPosition;
  panel->sizeDelta = laid.size + Vector2(2 * margin, margin);
}

void UIUtilityManager::PopUpTextLanguage(const std::vector<std::string>& message, float duration, const Color& color) {
  if (const std::string* text = PickLanguage(message)) PopUpText(*text, duration, color);
}

void UIUtilityManager::FadeTransition(std::function<void()> onFadeInDone, std::function<void()> onFadeOutDone,
                                      float fadeInDur, float fadeOutDur, Ease fadeInType, Ease fadeOutType) {
  Ref<UIUtilityManager> self(this);
  FadeInTransition(
      [self, onFadeInDone = std::move(onFadeInDone), onFadeOutDone = std::move(onFadeOutDone), fadeOutDur,
       fadeOutType]() mutable {
        if (onFadeInDone) onFadeInDone();
        if (UIUtilityManager* m = self.Get()) m->FadeOutTransition(std::move(onFadeOutDone), fadeOutDur, fadeOutType);
      },
      fadeInDur, fadeInType);
}

void UIUtilityManager::FadeTransitionDefault() { FadeTransition(); }

void UIUtilityManager::RunFade(const LTAnimationData& preset, std::function<void()> onDone, float duration, Ease type,
                               bool fadeIn) {
  LTAnimationData copy = preset.CopyData();
  if (duration != -1) copy.Duration = duration;
  copy.Easing = type;
  GameObject* panel = _fadeTransitionCG ? _fadeTransitionCG->gameObject() : nullptr;
  if (fadeIn) ++fadeGeneration_;
  int generation = fadeGeneration_;
  Ref<UIUtilityManager> self(this);
  auto done = [self, onDone = std::move(onDone), fadeIn, generation] {
    if (onDone) onDone();
    UIUtilityManager* m = self.Get();
    // A fade-in started by the callback keeps the panel up.
    if (m && !fadeIn && m->fadeGeneration_ == generation && m->_fadeTransitionCG)
      m->_fadeTransitionCG->gameObject()->SetActive(false);
  };
  if (!panel) {
    // Nothing to show, but the callers still wait for the fade's end (a scene load, a teleport).
    Tweens(this)
        .DelayedCall(gameObject(), copy.StartDelay + copy.Duration, done)
        .SetIgnoreTimeScale(copy.IgnoreTimeScale);
    return;
  }
  if (fadeIn) panel->SetActive(true);
  LTAnimationController::AnimateWithEvents(panel, &copy, nullptr, nullptr, done);
}

void UIUtilityManager::FadeInTransition(std::function<void()> onFadeInDone, float fadeInDur, Ease fadeInType) {
  RunFade(_fadeInTransition, std::move(onFadeInDone), fadeInDur, fadeInType, true);
}

void UIUtilityManager::FadeOutTransition(std::function<void()> onFadeOutDone, float fadeOutDur, Ease fadeOutType) {
  RunFade(_fadeOutTransition, std::move(onFadeOutDone), fadeOutDur, fadeOutType, false);
}

void UIUtilityManager::InvisibleBlocker(float duration) {
  if (Running(this, _ltInvisBlock)) Tweens(this).Cancel(_ltInvisBlock);
  SetActive(_invisibleBlockerGO, true);
  _ltInvisBlock = Tweens(this)
                      .DelayedCall(gameObject(), duration,
                                   [this] {
                                     SetActive(_invisibleBlockerGO, false);
                                     _ltInvisBlock = -1;
                                   })
                      .id();
}

void UIUtilityManager::StartLoaderScreen(float duration, const std::string& msgOnFullDuration,
                                         std::function<void()> onFullDuration) {
  if (Running(this, _ltLoaderScreen)) Tweens(this).Cancel(_ltLoaderScreen);
  _ltLoaderScreen = -1;
  SetActive(_loaderScreenGO, true);
  // A plain wait has no progress to show; a scene load sets it.
  SetActive(_loaderProgressGO, false);
  if (duration < 0) return;
  _ltLoaderScreen = Tweens(this)
                        .DelayedCall(gameObject(), duration,
                                     [this, msg = msgOnFullDuration, cb = std::move(onFullDuration)] {
                                       _ltLoaderScreen = -1;
                                       SetActive(_loaderScreenGO, false);
                                       PopUpText(msg);
                                       if (cb) cb();
                                     })
                        .id();
}

void UIUtilityManager::StartLoaderScreenFor(float duration) { StartLoaderScreen(duration); }

void UIUtilityManager::StartLoaderScreenLanguage(float duration, const std::vector<std::string>& msgOnFullDuration,
                                                 std::function<void()> onFullDuration) {
  if (const std::string* msg = PickLanguage(msgOnFullDuration))
    StartLoaderScreen(duration, *msg, std::move(onFullDuration));
}

void UIUtilityManager::DoneLoaderScreen() {
  if (Running(this, _ltLoaderScreen)) Tweens(this).Cancel(_ltLoaderScreen);
  _ltLoaderScreen = -1;
  SetActive(_loaderScreenGO, false);
}

void UIUtilityManager::SetLoaderProgress(float progress) {
  float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
  SetActive(_loaderProgressGO, true);
  if (Image* fill = _loaderProgressFill.Get()) fill->SetFillAmount(p);
  if (Text* text = _loaderProgressText.Get()) text->SetText(std::to_string(static_cast<int>(std::floor(p * 100))) + "%");
}

NK_REGISTER_COMPONENT(UIUtilityManager)

}  // namespace nk
