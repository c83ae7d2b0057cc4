// PoliceSystemManager: the police's rules and sequences. Big casino wins may get a rich player
// caught: the café closes, an officer walks up and takes his share, and the player is jailed.
// Three punches on an officer jail him too. Fellow prisoners offer the ways out: one for money,
// one for watching a rewarded ad. Being caught and being in jail survive a restart.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class PoliceNPCScript;
class OnTriggerNPCPrisoner;

class PoliceSystemManager : public Component {
  NK_COMPONENT(PoliceSystemManager)
 public:
  static inline const std::vector<std::string> TEXT_KETANGKEP = {"You got caught by the police!",
                                                                 "Kamu ketangkep polisi!"};
  // The arrest's fades (seconds).
  static constexpr float KETANGKEP_FADE_IN = 0.5f, KETANGKEP_FADE_OUT = 1;
  static constexpr float PENJARA_FADE_IN = 1.25f, PENJARA_FADE_OUT = 2;
  static constexpr float BEBAS_FADE_IN = 0.5f, BEBAS_FADE_OUT = 1;

  int triggerTiapMainBrapaKali = 2;
  int currMainCount = 0;
  int minMoneyToTriggerCat1 = 100000000;
  float startingChanceKetangkepCat1 = 30;
  float chanceKetangkepCat1 = 30;
  float payPolicePercentCat1 = 5;
  int minMoneyToTriggerCat2 = 1000000000;
  float startingChanceKetangkepCat2 = 30;
  float chanceKetangkepCat2 = 30;
  float payPolicePercentCat2 = 30;
  float chancePercentAdditionEveryFail = 5;
  Ref<GameObject> ketangkepPopUp;
  float ketangkepPopUpDur = 2;
  Ref<PoliceNPCScript> police;
  Ref<Transform> playerKetangkepPos, policeStartPos, policeEndPos;
  float payPrisonerCost = 5000000;
  float payPrisonerAdditionalPercent = 5;
  std::vector<Ref<OnTriggerNPCPrisoner>> prisoner;
  Ref<Transform> playerJailPos, playerFreePos;
  Ref<GameObject> toiletTemplate;
  Ref<Transform> _spawnPos;
  int policeHitCountToPrison = 3;

  int PoliceHitCount() const { return _policeHitCount; }
  void SetPoliceHitCount(int value);

  // 0 below category 1's money, 1 up to category 2's, 2 from there.
  int CheckCategory() const;
  // The officer's share of the current money for its category.
  float GetFine() const;
  float GetTotalPrisonerCost() const;

  void AddMainCount();
  void Ketangkep();
  void MasukPenjara();
  void Bebas(bool isAds);
  void TeleportPlayer(Transform* node);

  // Where the player is: free, caught (waiting for the officer) or jailed.
  bool IsJailed() const { return _isJailed; }
  bool IsCaught() const { return _isCaught; }
  // The last fine the officer took (for the console and the bot).
  float LastFine() const { return _lastFine; }
  void SetLastFine(float fine) { _lastFine = fine; }
  // The officer's arrival: the fine is taken and the jailing follows.
  void OnPoliceArrived();
  int Arrests() const { return _arrests; }

  void Awake() override;
  void Start() override;
  static void Reflect(TypeBuilder<PoliceSystemManager>& t);

 private:
  void EndPlayerInteraction();
  int _policeHitCount = 0;
  bool _isJailed = false;
  bool _isCaught = false;
  float _lastFine = 0;
  int _arrests = 0;
};

}  // namespace nk
