// Paint racks: selling one colour, or giving a random one for an ad.
#include "shop/paint_rack_script.h"

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/paint_data_item.h"
#include "core/text_format.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "shop/paint_shop_manager.h"
#include "shop/paint_tint.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void PaintRackScript::Reflect(TypeBuilder<PaintRackScript>& t) {
  t.Field("data", &PaintRackScript::data);
  t.Field("_text", &PaintRackScript::_text);
  t.Field("paintCanMesh", &PaintRackScript::paintCanMesh);
  t.Default("materialIdx", &PaintRackScript::materialIdx);
  t.Default("materialEnd", &PaintRackScript::materialEnd);
  t.Default("_isRandom", &PaintRackScript::_isRandom);
  t.Default("_randomColours", &PaintRackScript::_randomColours);
  t.Method("InteractPaint", &PaintRackScript::InteractPaint);
  t.Method("BuyPaint", &PaintRackScript::BuyPaint);
  t.Method("GetFreePaint", &PaintRackScript::GetFreePaint);
}

void PaintRackScript::Start() {
  if (_isRandom) {
    gameObject()->SetActive(true);
    return;
  }
  SetPaintData();
}

void PaintRackScript::SetPaintData() {
  PaintDataItem* paint = data.Get();
  if (!paint) return;
  if (Text* label = _text.Get()) label->SetText("Lp" + TextFormat::CurrencyDigit(paint->Price()));
  DataManager* catalogue = DataManager::Instance();
  if (!catalogue || !paintCanMesh) return;
  Color c = catalogue->GetPaintColor(paint->ItemID());
  int end = materialEnd < 0 ? materialIdx + 1 : std::min(materialEnd, paintCanMesh->materialCount());
  for (int slot = materialIdx; slot < end; ++slot) PaintTint::Apply(paintCanMesh.Get(), slot, c);
}

void PaintRackScript::InteractPaint() {
  if (!_isRandom) {
    BuyPaint();
    return;
  }
  ExternalManager* ads = ExternalManager::Instance();
  if (ads && ads->IsAdvertisementReady(AdType::Paint)) {
    Ref<PaintRackScript> self(this);
    ads->ShowRewardedVideo([self] { if (self) self->GetFreePaint(); }, [] {}, AdType::Paint);
    return;
  }
  if (UIUtilityManager* ui = UIUtilityManager::Instance())
    ui->PopUpTextLanguage(ExternalManager::TEXT_ADS_UNAVAILABLE, NO_ADS_DURATION);
}

bool PaintRackScript::BuyPaint() {
  GameManager* gm = GameManager::Instance();
  PaintDataItem* paint = data.Get();
  if (!gm || !paint) return false;
  int code = 0;
  if (!paint->CheckPurchase(code, std::vector<float>{gm->Money()})) {
    AudioManager::Play("duck");
    if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpTextLanguage(TEXT_NO_MONEY, NO_MONEY_DURATION);
    return false;
  }
  PaintShopManager* shop = PaintShopManager::Instance();
  // Nowhere to put a can: refuse before the money is taken.
  if (!shop || shop->boughtPaintCanSpawnPos.empty() || !shop->paintCanTemplate) return false;
  gm->SetMoney(gm->Money() - paint->Price());
  _lastDelivered = shop->DeliverCan(paint->ItemID());
  AudioManager::Play("cash");
  return static_cast<bool>(_lastDelivered);
}

void PaintRackScript::GetFreePaint() {
  PaintShopManager* shop = PaintShopManager::Instance();
  if (!shop || _randomColours.empty()) return;
  int i = Random::Stream("paint").Range(0, static_cast<int>(_randomColours.size()));
  PaintDataItem* paint = _randomColours[static_cast<size_t>(i)].Get();
  if (!paint) return;
  _lastDelivered = shop->DeliverCan(paint->ItemID());
  AudioManager::Play("cheer2");
}

NK_REGISTER_COMPONENT(PaintRackScript)

}  // namespace nk
