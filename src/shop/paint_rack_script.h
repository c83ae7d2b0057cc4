// PaintRackScript: a rack of paint cans. A selling rack sells a can of its one colour; the
// random rack gives a can of a random colour for a rewarded ad.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class MeshRenderer;
class PaintDataItem;
class Text;

class PaintRackScript : public Component {
  NK_COMPONENT(PaintRackScript)
 public:
  static void Reflect(TypeBuilder<PaintRackScript>& t);
  static inline const std::vector<std::string> TEXT_NO_MONEY{"CLERK:\"LOL, YOU GOT NO MONEY!\"",
                                                             "PEGAWAI:\"DIH? KISMIN BANGET\""};
  static constexpr float NO_MONEY_DURATION = 3;
  static constexpr float NO_ADS_DURATION = 4;

  Ref<PaintDataItem> data;  // null on the random rack
  Ref<Text> _text;          // the price label, may be null
  Ref<MeshRenderer> paintCanMesh;
  int materialIdx = 0;
  // Display cans from materialIdx up to this slot (exclusive) show the colour; -1: only one.
  int materialEnd = -1;
  bool _isRandom = false;
  std::vector<Ref<PaintDataItem>> _randomColours;

  // The hands' interact on the rack.
  void InteractPaint();
  // True when a can was paid for and delivered.
  bool BuyPaint();
  void GetFreePaint();
  // The price label and the display cans.
  void SetPaintData();
  // What the last sale or gift dropped, while it exists.
  GameObject* LastDelivered() const { return _lastDelivered.Get(); }

  void Start() override;

 private:
  Ref<GameObject> _lastDelivered;
};

}  // namespace nk
