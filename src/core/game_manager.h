// GameManager: the hub of the game scene — money, the open café, the price rule and payment,
// recycling, pause, skills and hired staff, the incidents, and restoring and saving the café.
#pragma once
#include <string>
#include <vector>

#include "computers/billing.h"
#include "core/scene_instance.h"
#include "platform/core/persistent_call.h"

namespace nk {

class PlayerScript;
class PlayerInteractScript;
class FirstPersonController;
class ComputerSetScript;
class CustomerNPCSpawner;
class RandomColorManager;
class NPCManager;
class SatpamScript;
class NPCListrikScript;
class EmakScript;
class MobileBalancingManager;
class PauseMenuScript;
class SettingsScript;
class PintuWarnetMusangScript;
class WallManager;
class PoliceSystemManager;
class DayNightManager;
class ShopItems;
enum class QuestNPCType;

// Why every set is emptied at once. Each reason is one row of the rules beside
// GameManager::EmptySets (game_manager_sets.cpp): who runs and who walks, whose children stay,
// the state the sets take. A new way of emptying the café is one more value and one more row.
enum class EmptyReason { Closing, PowerCut, Fight, Ghost };

class GameManager : public SceneInstance<GameManager> {
  NK_COMPONENT(GameManager)
 public:
  static constexpr const char* UNLOCK_WALL = "special1";
  static constexpr const char* UNLOCK_ONE_PUNCH = "special2";
  static constexpr const char* UNLOCK_SULTAN = "special3";
  static constexpr const char* UNLOCK_ROUTER1 = "special4";
  static constexpr const char* UNLOCK_ROUTER2 = "special5";
  static constexpr const char* UNLOCK_ROUTER3 = "special6";

  // Scene references (connected as their parts of the game exist; a missing one is skipped).
  Ref<PlayerScript> playerScript;
  Ref<PlayerInteractScript> playerInteractScript;
  Ref<FirstPersonController> playerFirstPersonController;
  Ref<CustomerNPCSpawner> customerSpawner;
  Ref<RandomColorManager> randomColorManager;
  Ref<NPCManager> npcManager;
  Ref<SatpamScript> satpamScript;
  Ref<NPCListrikScript> tukangListrikScript;
  Ref<EmakScript> emakScript;
  Ref<MobileBalancingManager> mobileBalancingManager;
  Ref<PauseMenuScript> pauseMenu;
  Ref<SettingsScript> settingsMenu;
  Ref<PintuWarnetMusangScript> pintuWarnetMusangScript;
  Ref<WallManager> _wallManager;
  Ref<PoliceSystemManager> policeManager;
  Ref<DayNightManager> dayNightManager;
  Ref<Transform> WarnetItemParent;
  Ref<GameObject> mobileUICanvas;
  Ref<GameObject> PostProcessing;
  Ref<GameObject> UnlockWallWarnet;
  Ref<GameObject> UnlockLampu;

  // Tuning.
  float chairMiringThreshold = 0.95f;
  float chairVelocityThreshold = 1;
  std::vector<Ref<ComputerSetScript>> computers;
  float UnusedPC_CallCustomerMaxRandDur = 2;
  float angryCustomerPayReductionPercent = 75;
  float delayDitontonSampeMarah = 10;
  float bocahSMPSpawnChance = 20;
  float guruSpawnShance = 50;
  float sultanSpawnChance = 25;
  float sultanPayMultiplier = 2;
  float percentageChanceSpawnBocahNonton = 35;
  float percentageChanceSpawnBocahBerantem = 30;
  float delayBocahBerantem = 1;
  float bomberSpawnDurSec = 300;
  float percentageChanceSpawnBomber = 90;
  float timerBomber = 0;
  std::vector<Billing> _billings;
  std::string offWallpaper;
  std::string waitBillingWallpaper;
  std::vector<std::string> inUseWallpaper;
  float trashPartsDuration = 0;
  float recycleMoneyReturnPercent = 0;
  float TriggerChanceMatiLampuDur = 420;
  float PercentageChanceMatiLampu = 35;
  float _currentMatiLampuDur = 0;
  float TriggerChanceInternetMatiDur = 840;
  float PercentageChanceInternetMati = 50;
  float _currentInternetMatiDur = 0;
  bool IsRouterUpgrade[3] = {false, false, false};
  float _nightBillingMultiplier = 1.1f;
  float playerMoveSpeed = 0, playerSprintSpeed = 0, playerJumpHeight = 0;
  bool IsOnePunch = false;
  bool IsSultan = false;

  // Events.
  Event<float> OnMoneyChange;
  UnityEvent OnWarnetOpen, OnWarnetClose;
  UnityEvent OnMatiLampuMati, OnMatiLampuNyala;
  UnityEvent OnInternetMati, OnInternetNyala;
  UnityEvent berantemStartEvent, berantemStopEvent;

  // Properties.
  float Money() const { return _money; }
  void SetMoney(float value);
  bool IsWarnetOpen() const { return _isWarnetOpen; }
  void SetIsWarnetOpen(bool value);
  bool IsPaused() const { return _isPaused; }
  // A story cutscene is on screen: its own skip takes the pause control.
  bool inCutscene = false;
  void SetIsPaused(bool value);
  bool IsLagiBerantem() const { return _isLagiBerantem; }
  void SetIsLagiBerantem(bool value);
  bool IsMatiLampu() const { return _isMatiLampu; }
  void SetIsMatiLampu(bool value);
  bool IsInternetMati() const { return _isInternetMati; }
  void SetIsInternetMati(bool value);
  bool IsUnlockWall() const { return _isUnlockWall; }
  void SetIsUnlockWall(bool value) { _isUnlockWall = value; }
  const std::vector<Billing>& Billings() const { return _billings; }

  // Economy.
  float GetInitialBillingPrice(float duration, float bonus, bool isSultan) const;
  float PayBilling(float duration, float bonus, bool isAngry, bool isSultan);
  void RecycleItem(ShopItems* shopItem);
  float GetCustomerCallDur();
  void RemoveComputer(ComputerSetScript* set);
  void UpdateTableNumbers();
  void WarnetTutupUsirCustomer();
  // Empties every registered set by the rule of `reason`; the children at `except` stay (the
  // fighters at their own set).
  void EmptySets(EmptyReason reason, ComputerSetScript* except = nullptr);

  // Pause and the player.
  void PauseGame(bool isPause);
  void TogglePauseMenu(bool isActive);
  void SetPlayerCanMove(bool isEnable);

  // Start-up and saving.
  void SaveAll();
  void SaveWarnetItems();
  void LoadWarnetObjects();
  void SpreadStackedObjects(const std::vector<GameObject*>& loaded);
  void LoadMoney();
  void LoadQuestDatas();
  void LoadSkills();
  void SetSkills(const std::string& itemID);
  void SetNPCUnlock(QuestNPCType type);
  void UnlockNPC(QuestNPCType type);

  // Incidents.
  void SetAllCustomerAngry();
  void FixInternetCustomerNotAngry();
  void BocahBerantem(ComputerSetScript* pcTempatBerantem);
  void SelesaiBerantem();
  void AdaHantu();
  // One random incident: a timer of scaled time that, every `interval` seconds, draws against
  // `chance` and on success starts the incident. While `standsStill` holds the timer keeps its
  // value; `canStart` (optional) is asked after the timer restarts and before the draw.
  struct Incident {
    const char* name;
    float GameManager::*interval;
    float GameManager::*timer;
    bool (*standsStill)(const GameManager&);
    bool (*canStart)(const GameManager&);
    float (*chance)(const GameManager&);
    void (*start)(GameManager&);
  };
  static const std::vector<Incident>& Incidents();
  void CheckIncident(const Incident& row);
  // Every row of Incidents(), in order; the game state does this every frame.
  void CheckIncidents();
  void UpdateBomber();
  void UpdateElectricity();
  void UpdateInternetMati();
  float GetCalculatedPercentage() const;
  // A check succeeds when a whole number from 1 to 99 is below the chance.
  static bool RollChance(std::string_view stream, float chance);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  static void Reflect(TypeBuilder<GameManager>& t);

  // Live sets of `computers` (empty slots dropped).
  std::vector<ComputerSetScript*> ComputerSets() const;

 private:
  // Where the hub meets parts of the game that are connected one by one
  // (game_manager_links.cpp): each does nothing until its part exists.
  bool InteractionActive() const;
  void TogglePauseMenuObject(bool isActive);
  void StartSceneParts();
  void PayStaffForSavedTime();
  void RestoreDecorations();
  void HideMenus();
  void SortDecoration(GameObject* copy, std::vector<GameObject*>& posters, std::vector<GameObject*>& paintCans);
  void AssignDecorationIds(const std::vector<GameObject*>& posters, const std::vector<GameObject*>& paintCans);
  void CollectDecorationId(GameObject* child, std::vector<std::string>& posters, std::vector<std::string>& paintCans);
  void SaveWallPaint();
  // A decoration already used up this frame (a can that struck a wall), not to be saved.
  bool IsSpentDecoration(GameObject* child) const;
  void StaffPaidTime(float& satpam, float& listrik) const;
  void MarkSpecialSold(int index);
  void MarkRouterSold(int index);
  bool ElectricianPreventsPowerCuts() const;
  // Every set dark (true) or in standby (false), with their people sent away.
  void SetAllSetsPower(bool powerOut);
  void SendBomber();

  float _money = 0;
  bool _isLagiBerantem = false;
  bool _isMatiLampu = false;
  bool _isInternetMati = false;
  bool _isWarnetOpen = false;
  bool _isPaused = false;
  bool _isUnlockWall = false;
};

}  // namespace nk
