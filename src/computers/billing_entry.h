// BillingEntry: one PC's row in the operator's billing list — its number, free or busy mark,
// the package a customer proposes with Accept and Reject, and the time left while in use.
#pragma once
#include <string>
#include <vector>

#include "computers/pc_state.h"
#include "platform/core/component.h"

namespace nk {

class Image;
class Text;
class Slider;
class Button;
class LanguageText;

class BillingEntry : public Component {
  NK_COMPONENT(BillingEntry)
 public:
  Ref<Image> BillingHolderStatus;
  std::string Green;  // sprite of the mark while the PC is free
  std::string Red;    // sprite of the mark while it is in use
  Ref<Text> PCNumberText;
  Ref<GameObject> BillingTimerParent;
  Ref<Text> DurationText;
  Ref<Slider> BillingFill;
  Ref<GameObject> BillingOptionsParent;
  Ref<LanguageText> ProposalText;
  Ref<Text> PriceText;
  Ref<GameObject> BillingKosongParent;
  Ref<Button> Accept;
  Ref<Button> Reject;
  // Beside the time left: says that the customer is angry and will pay less (optional).
  Ref<LanguageText> AngryText;

  void SetBillingState(PCState state);
  // The proposed price and the package's length in in-game hours.
  void SetBillingProposal(float val, float durationHours);
  // Remaining and total seconds of the billing in force.
  void UpdateBilling(float val, float val2);
  // Shows or hides the angry note; `paysLessPercent` is how much less the customer pays.
  void ShowAngryNote(bool angry, float paysLessPercent);
  // The note's texts, English and Indonesian.
  static std::vector<std::string> AngryNote(float paysLessPercent);
  // Accept and Reject are wired to their set when the entry is made (BillingManager::CreatePC),
  // so the entry offers no accept or reject of its own that data or the console could call.

  // "mm:ss" of a number of seconds (the hours are not shown).
  static std::string FormatRemaining(float seconds);
  // Hours as plain decimal text: 2, 1.5.
  static std::string FormatHours(float hours);

  static void Reflect(TypeBuilder<BillingEntry>& t);

 private:
  float notePercent_ = -1;  // what the angry note says now; -1 before it is written
};

}  // namespace nk
