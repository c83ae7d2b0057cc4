// One row of the billing list: what each PC state shows, the proposal and the countdown.
#include "computers/billing_entry.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/language_text.h"

namespace nk {

void BillingEntry::Reflect(TypeBuilder<BillingEntry>& t) {
  t.Field("BillingHolderStatus", &BillingEntry::BillingHolderStatus);
  t.Field("Green", &BillingEntry::Green);
  t.Field("Red", &BillingEntry::Red);
  t.Field("PCNumberText", &BillingEntry::PCNumberText);
  t.Field("BillingTimerParent", &BillingEntry::BillingTimerParent);
  t.Field("DurationText", &BillingEntry::DurationText);
  t.Field("BillingFill", &BillingEntry::BillingFill);
  t.Field("BillingOptionsParent", &BillingEntry::BillingOptionsParent);
  t.Field("ProposalText", &BillingEntry::ProposalText);
  t.Field("PriceText", &BillingEntry::PriceText);
  t.Field("BillingKosongParent", &BillingEntry::BillingKosongParent);
  t.Field("Accept", &BillingEntry::Accept);
  t.Field("Reject", &BillingEntry::Reject);
  t.Default("AngryText", &BillingEntry::AngryText);
}

namespace {
void Show(const Ref<GameObject>& go, bool visible) {
  if (go) go->SetActive(visible);
}
}  // namespace

void BillingEntry::SetBillingState(PCState state) {
  switch (state) {
    case PCState::Standby:
      if (BillingHolderStatus) BillingHolderStatus->SetSprite(Green);
      Show(BillingKosongParent, true);
      Show(BillingOptionsParent, false);
      Show(BillingTimerParent, false);
      break;
    case PCState::WaitBilling:
      Show(BillingKosongParent, false);
      Show(BillingOptionsParent, true);
      break;
    case PCState::InUse:
      if (BillingHolderStatus) BillingHolderStatus->SetSprite(Red);
      Show(BillingOptionsParent, false);
      Show(BillingTimerParent, true);
      break;
    default:
      // Reserved and a power cut keep whatever the entry shows.
      break;
  }
}

std::string BillingEntry::FormatHours(float hours) {
  char b[32];
  auto r = std::to_chars(b, b + sizeof b, hours);
  return std::string(b, r.ptr);
}

void BillingEntry::SetBillingProposal(float val, float durationHours) {
  std::string hours = FormatHours(durationHours);
  if (ProposalText) {
    ProposalText->stringText = {hours + " hours", "Paket " + hours + " jam"};
    ProposalText->UpdateCurrentLanguage();
  }
  if (PriceText) PriceText->SetText("Lp" + TextFormat::CurrencyDigit(val));
}

std::string BillingEntry::FormatRemaining(float seconds) {
  // Whole seconds of the time left, as a clock shows them; a late frame never shows below zero.
  long total = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  char b[16];
  std::snprintf(b, sizeof b, "%02ld:%02ld", (total / 60) % 60, total % 60);
  return b;
}

void BillingEntry::UpdateBilling(float val, float val2) {
  if (DurationText) DurationText->SetText(FormatRemaining(val));
  if (BillingFill) BillingFill->SetValue(val2 > 0 ? val / val2 : 0);
}

std::vector<std::string> BillingEntry::AngryNote(float paysLessPercent) {
  std::string p = std::to_string(static_cast<int>(std::lround(paysLessPercent))) + "%";
  return {"Angry: pays " + p + " less", "Marah: bayar " + p + " kurang"};
}

void BillingEntry::ShowAngryNote(bool angry, float paysLessPercent) {
  LanguageText* note = AngryText.Get();
  if (!note) return;
  // Only a change touches the text, so the note costs nothing frame by frame.
  if (angry && paysLessPercent != notePercent_) {
    notePercent_ = paysLessPercent;
    note->stringText = AngryNote(paysLessPercent);
    note->UpdateCurrentLanguage();
  }
  if (note->gameObject()->activeSelf() != angry) note->gameObject()->SetActive(angry);
}

NK_REGISTER_COMPONENT(BillingEntry)

}  // namespace nk
