// UIUtilityManager: the screen-wide effects every part of the game uses — a short pop-up
// message, a fade to black and back with a callback while the screen is covered, an invisible
// input blocker and a loading screen with a time-out message. Survives scene changes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/core/ease.h"
#include "platform/math/math.h"
#include "platform/render/animation_curve.h"
#include "ui/lt_animation_data.h"

namespace nk {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;

class UIUtilityManager : public Singleton<UIUtilityManager> {
  NK_COMPONENT(UIUtilityManager)
 public:
  static constexpr Color POP_UP_TEXT_DEFAULT_COLOR = Color::White();
  static constexpr float POP_UP_TEXT_DEFAULT_DURATION = 2.0f;
  // Incidents (a power cut, a fight) pop up in warning yellow and stay a little longer.
  static constexpr Color POP_UP_TEXT_WARNING_COLOR{1.0f, 0.84f, 0.29f, 1};
  static constexpr float POP_UP_TEXT_WARNING_DURATION = 4.0f;

  // Scene data.
  Ref<Text> _popUpText;
  Ref<CanvasGroup> _popUpTextCG;        // taken from the pop-up text's object when empty
  // A dark panel behind the message, fitted to it, so it reads over anything the scene shows
  // (shown only while a pop-up runs; optional).
  Ref<RectTransform> _popUpBackdrop;
  AnimationCurve _popUpTextAnimation;   // the pop-up's transparency over its life (0..1)
  Ref<CanvasGroup> _fadeTransitionCG;
  LTAnimationData _fadeInTransition;
  LTAnimationData _fadeOutTransition;
  Ref<GameObject> _invisibleBlockerGO;
  Ref<GameObject> _loaderScreenGO;
  // The loading screen's progress: its group, the bar (a filled image) and the percentage;
  // optional. Shown only while a scene loads in the background.
  Ref<GameObject> _loaderProgressGO;
  Ref<Image> _loaderProgressFill;
  Ref<Text> _loaderProgressText;

  // Ids of the running pop-up tween, blocker timer and loader timer; -1 for none.
  int _ltPopUpText = -1;
  int _ltInvisBlock = -1;
  int _ltLoaderScreen = -1;

  CanvasGroup* popUpTextCG();

  // Drops the message when it is empty or another one is still showing. A duration of 0 or
  // less is the default (callers pass -1).
  void PopUpText(const std::string& message, float duration = -1, const Color& color = POP_UP_TEXT_DEFAULT_COLOR);
  // One text per language, English first; the current language's, or the first when the list
  // has no entry for it.
  void PopUpTextLanguage(const std::vector<std::string>& message, float duration = -1,
                         const Color& color = POP_UP_TEXT_DEFAULT_COLOR);

  // Fade to black, onFadeInDone while covered, fade back, onFadeOutDone. A duration of -1
  // keeps the preset's.
  void FadeTransition(std::function<void()> onFadeInDone = {}, std::function<void()> onFadeOutDone = {},
                      float fadeInDur = -1, float fadeOutDur = -1, Ease fadeInType = Ease::Linear,
                      Ease fadeOutType = Ease::Linear);
  void FadeInTransition(std::function<void()> onFadeInDone = {}, float fadeInDur = -1,
                        Ease fadeInType = Ease::Linear);
  void FadeOutTransition(std::function<void()> onFadeOutDone = {}, float fadeOutDur = -1,
                         Ease fadeOutType = Ease::Linear);

  // Swallows every touch and click for `duration` seconds; a new call restarts the time.
  void InvisibleBlocker(float duration);

  // Shows the loading screen; with a duration of 0 or more it hides itself after that long,
  // pops up msgOnFullDuration and calls onFullDuration.
  void StartLoaderScreen(float duration, const std::string& msgOnFullDuration = {},
                         std::function<void()> onFullDuration = {});
  void StartLoaderScreenLanguage(float duration, const std::vector<std::string>& msgOnFullDuration,
                                 std::function<void()> onFullDuration = {});
  void DoneLoaderScreen();
  // A background scene load's progress (0 to 1) on the loading screen's bar.
  void SetLoaderProgress(float progress);

  // The entry of a per-language list for the current language (the first when it has none).
  static const std::string* PickLanguage(const std::vector<std::string>& texts);

  void Awake() override;
  static void Reflect(TypeBuilder<UIUtilityManager>& t);

 private:
  // Forms for scene wiring and the console.
  void PopUpTextDefault(std::string message) { PopUpText(message); }
  void FadeTransitionDefault();
  void StartLoaderScreenFor(float duration);
  // Shows the backdrop fitted around the message at `alpha`, or hides it.
  void ShowBackdrop(bool shown, float alpha = 1);
  void RunFade(const LTAnimationData& preset, std::function<void()> onDone, float duration, Ease type, bool fadeIn);

  int fadeGeneration_ = 0;  // counts fade-ins, so a fade-out only hides the panel of its own fade
};

}  // namespace nk
