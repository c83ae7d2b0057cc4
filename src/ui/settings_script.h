// SettingsScript: the settings panel of both scenes — music, sound effects, language,
// low-graphics mode and look sensitivity, kept in the save record and written when it closes.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class AnimationOpenClose;
class Button;
class GameObject;
class RenderPipelineAsset;
class Slider;
class Text;

class SettingsScript : public Component {
  NK_COMPONENT(SettingsScript)
 public:
  // Scene data: the indicators (exactly one of each pair shows), the controls and the setups.
  Ref<GameObject> bgmOn, bgmOff;
  Ref<GameObject> sfxOn, sfxOff;
  Ref<Slider> sensSlider;  // its range bounds the sensitivity
  float sensBtnChange = 0.5f;
  Ref<GameObject> potatoOn, potatoOff;
  Ref<GameObject> languageID, languageEN;
  Ref<Button> closeBtn;
  Ref<RenderPipelineAsset> highQualityMobile, potatoQualityMobile;
  std::string youtubeURL;
  // The first one is the panel itself: its close hides the panel.
  std::vector<Ref<AnimationOpenClose>> anims;
  // Optional: the sensitivity as a number beside the slider, and the video-channel button,
  // which is hidden while there is no address to open.
  Ref<Text> sensValueText;
  Ref<GameObject> youtubeButton;
  // Optional: where the pad's focus goes when the panel opens (it goes back on closing).
  Ref<GameObject> firstSelected;

  void SetSettingsDisplay();
  void OpenMenu();
  // Closes the parts (the panel hides at the end of its animation) and writes the save file.
  void CloseMenu();
  void SetGraphicsQuality();
  void ToggleBGM();
  void ToggleSFX();
  void ToggleLanguage();
  void TogglePotato();
  void SetSens(float value);
  void ChangeSens(bool isAdd);
  void YoutubeButton();

  // Shown and not on its way out.
  bool IsOpen() const;

  // The look speed a saved sensitivity gives (0 counts as 1).
  static float LookSpeedFor(float sensitivity);
  // The record's sensitivity onto the game scene's movement controller, when there is one.
  static void ApplyLookSpeed();
  // Quality level and rendering setup for the mode (0 and the low setup when on).
  static void ApplyGraphicsQuality(bool potatoOn, RenderPipelineAsset* high, RenderPipelineAsset* potato);

  void Start() override;
  static void Reflect(TypeBuilder<SettingsScript>& t);

 private:
  void ShowIndicators();
  void ShowSensitivity(float value);
  bool closing_ = false;
  Ref<GameObject> focusBefore_;
};

}  // namespace nk
