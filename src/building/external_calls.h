// ExternalCalls: the builder scene's column of test buttons and its key help — switch the
// placer and the selector on and off, swap their aiming and turning modes — and a log of what
// the placer and the selector report.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class Button;
class LanguageText;
class ObjectPlacer;
class ObjectSelector;
class Text;

class ExternalCalls : public Component {
  NK_COMPONENT(ExternalCalls)
 public:
  static void Reflect(TypeBuilder<ExternalCalls>& t);
  static constexpr int ROW_COUNT = 6;

  bool hide = false;
  Ref<ObjectPlacer> op;
  Ref<ObjectSelector> os;
  int btnHor = 200, btnVert = 50;  // button size, canvas units
  bool opStatus = true, osStatus = true;
  bool placeForward = false;
  bool snapRotation = true;
  std::string hideKey = "HideBuildButtons";
  Ref<GameObject> panel;              // the column and the key help, hidden together
  std::vector<Ref<Text>> labels;      // one per row, in row order
  Ref<LanguageText> keyHelp;

  void ToggleOP();
  void ToggleOS();
  void ToggleEnableOP();
  void ToggleEnableOS();
  void SwapPlaceMode();
  void SwapRotationMode();
  // The rows' labels as they read now.
  std::vector<std::string> RowLabels() const;

  void Start() override;
  void Update() override;

 private:
  std::vector<std::string> shownHelp_;
};

}  // namespace nk
