// GajiManager: the salary window of the operator's screen. Pays the hired guard and the hired
// electrician for more working time and shows how much paid time each has left; a worker's
// panel stays locked until his quests hire him.
#pragma once
#include <string>

#include "core/scene_instance.h"

namespace nk {

class LanguageText;
class Text;

class GajiManager : public SceneInstance<GajiManager> {
  NK_COMPONENT(GajiManager)
 public:
  static void Reflect(TypeBuilder<GajiManager>& t);

  static constexpr float ADD_SATPAM_DURATION = 300;
  static constexpr float SATPAM_COST = 100000;
  static constexpr float ADD_TUKANG_LISTRIK_DURATION = 480;
  static constexpr float TUKANG_LISTRIK_COST = 150000;

  Ref<GameObject> _lockedSatpamPanel;
  Ref<GameObject> _lockedTukangListrikPanel;
  Ref<Text> _satpamTimerText;
  Ref<Text> _tukangListrikTimerText;
  Ref<LanguageText> _satpamButtonText;
  Ref<LanguageText> _tukangListrikButtonText;
  bool _isWindowOpen = false;

  // Hours, minutes and seconds, two digits each: 3725 reads 01:02:05. Whole days are dropped.
  static std::string TimerText(float seconds);
  // "Lp100.000/5 minutes" and "Lp100.000/5 menit".
  static std::vector<std::string> PriceLabel(float cost, float seconds);

  void SetIsWindowOpen(bool state);
  // 0 the guard, 1 the electrician; true when paid.
  bool PaySalary(int index);
  void SetSatpamLockPanel();
  void SetTukangListrikLockPanel();
  bool IsWindowOpen() const { return _isWindowOpen; }

  void Start() override;
  void Update() override;

 private:
  void RefreshTimers();
};

}  // namespace nk
