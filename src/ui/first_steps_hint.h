// FirstStepsHint: a short line that tells a new player what to do, until the first computer set
// is built: first where to buy, then how to carry the parts in. It names the controls as bound,
// shows only in the walking view, and once a set stands it stays away for the session.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class LanguageText;

class FirstStepsHint : public Component {
  NK_COMPONENT(FirstStepsHint)
 public:
  static void Reflect(TypeBuilder<FirstStepsHint>& t);

  static const std::vector<std::string> TEXT_BUY;
  static const std::vector<std::string> TEXT_BUILD;

  Ref<GameObject> panel;  // the line's backing, shown and hidden with it
  Ref<LanguageText> text;

  bool IsDone() const { return done_; }
  // The templates for the café as it is now; empty once a set is built.
  std::vector<std::string> Step();

  void LateUpdate() override;

 private:
  bool done_ = false;
  std::vector<std::string> shown_;
};

}  // namespace nk
