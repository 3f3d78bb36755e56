#pragma once
// The hands and eyes every lab strategy shares. Its eyes read what the screen shows (the cash, the
// levels and prices, who sits in which seat, what a panel offers). Its hands only tap and drag:
// each purchase opens the panel a player opens and taps the button a player taps, through the
// Finger, so the game's own checks (a panel in the way, a button that is not interactable, cash
// that does not cover a price) refuse whatever they would refuse a player. Every purchase the game
// carried out becomes a milestone or a purchase of the run's log; every tap the game ignored is
// counted as a refusal.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "balance/FactoryModel.h"
#include "balance/Finger.h"
#include "balance/RunLog.h"

namespace corvanta {

class BaseController;
class BaseManager;
class GameManager;
class LabGame;
class LineHolder;
class LineUpgradeButton;
class MergeEntity;
class PrestigeController;

class LabPlayer {
 public:
  LabPlayer(LabGame& game, RunLog& log);
  ~LabPlayer();
  LabPlayer(const LabPlayer&) = delete;
  LabPlayer& operator=(const LabPlayer&) = delete;

  LabGame& Game() { return game_; }
  // Every purchase and refusal to standard error, as it happens.
  void SetTrace(bool on) { trace_ = on; }
  // The run ends early once this milestone is reached (empty: it plays its whole span).
  void SetUntil(std::string key) { until_ = std::move(key); }
  // The greedy buyer skips unlock timers with the hard cash it holds.
  void SetSpendGems(bool on) { spendGems_ = on; }
  // The strategy should stop: the run's span has passed or its closing milestone is reached.
  bool Finished(double span) const { return Now() >= span || (!until_.empty() && log_.Has(until_)); }
  RunLog& Log() { return log_; }
  Finger& GetFinger() { return finger_; }

  // ---- What the player sees ----
  // The location on screen (its session), null on the map or while loading.
  GameManager* Session();
  int Location();
  int PrestigeLevel();
  double Cash();
  int HardCash();
  // Soft cash of another location's currency, as the map counts it.
  static double CashOf(int location);
  static bool Owns(int location);
  int LinesBought();
  // The model of the factory on screen, measured anew after every scene change.
  FactoryModel* Model();
  LineHolder* Holder(int line);
  PrestigeController* Prestige();
  // The seats of the location on screen: lift, shop, then the lines that are bought, in order.
  std::vector<BaseManager*> Seats();

  // ---- Time ----
  // Plays `seconds` of the game (frames of the lab's length), sampling the curves as it goes.
  void Play(double seconds);
  // Leaves the game in the background for `seconds`.
  void Away(double seconds);
  // Seconds since the run began.
  double Now() const;

  // ---- Moves, each through the game's own controls; true when the game did it ----
  bool BuyLine(int line);
  bool StartUnlock(int line);
  // Skips the running unlock timer of a blocked line with hard cash, when the player holds its price.
  bool SkipUnlockTimer(int line);
  // Buys up to `levels` levels of a stage in its upgrade panel; the number bought.
  int Upgrade(BaseController& stage, int levels);
  // Opens the seat's manager panel and hires one manager from the stack (onto the seat when it is
  // empty, else into the grid).
  bool Hire(BaseManager& seat);
  // With the seat's panel open, merges two equal managers of the grid; false when none match.
  bool MergeOnce(BaseManager& seat);
  // Drags the grid's best manager onto the seat when it is better than the one sitting there.
  bool SeatBetter(BaseManager& seat);
  bool UseSkill(BaseManager& seat);
  bool CollectOfflineIncome();
  // A bee flying over the factory: caught, and its plain bonus collected (never the advert's).
  bool CatchBees();
  bool BuyPrestige();
  bool GoToMap();
  // Every cost of location `location` is covered by the currencies that pay it.
  static bool CostsCovered(int location);
  // Goes to the map and into location `location`, buying it there first when it is for sale.
  bool Travel(int location);
  // Buys location `location` on the map when its costs are covered, and goes into it.
  bool BuyLocation(int location);

  // ---- The shared ways of playing ----
  // Taps what is waiting for a tap (the richest lines first), at most `budget` taps.
  int TapWaiting(int budget);
  // Hires managers while the stack holds some: empty seats first (lift, shop, then the richest
  // lines); with `intoGrid`, the rest into the grid once every seat is taken.
  int HireManagers(bool intoGrid);
  // Merges equal managers and seats better ones (through the panel of the best seat).
  int MergeManagers();
  // Starts every ready skill.
  int UseSkills();
  // The greedy buyer: the next line (or its unlock) as soon as it is covered; otherwise whatever
  // upgrade brings the nearest goal soonest (the next line, the next location, the next
  // prestige), keeping the lift and the shop just strong enough to carry and sell what the lines
  // make. Buys the goal when it is covered. Returns the purchases made.
  int SpendGreedily(int maxPurchases = 60);
  // Buys the next location or the next prestige when it is the goal and covered.
  bool TakeBigSteps();

  // Before each decision: the offline income panel collected, a stray panel closed.
  void Tidy();

 private:
  struct Goal {
    // Fund: earn an older location's cash that the next location also costs (index: that location).
    enum class Kind { None, Line, Unlock, LineTimer, Location, Prestige, Fund } kind = Kind::None;
    int index = 0;        // line or location
    double price = 0;
    double readyIn = 0;   // seconds until the goal may be paid at all (a line's unlock timer)
  };
  Goal NextGoal();
  // A stage upgrade worth buying now (lines with the lift and shop levels they then need).
  struct Option {
    double cost = 0;
    double newRate = 0;
    int line = 0;  // 0: the lift/shop support only
    int lift = 0, shop = 0;
  };
  // The best option the cash covers now; `cheapestLater` (when given) gets the cost of the cheapest
  // one that would be worth buying once the cash covers it.
  std::optional<Option> BestOption(const Goal& goal, double cash, double* cheapestLater = nullptr);
  std::uint64_t StateStamp();
  bool Apply(const Option& option);

  void Purchase(const std::string& what);
  void StartWaitCount();
  void Refused(const char* move);
  void Milestone(const std::string& key, double cashBefore);
  void NoteManagerLevels();
  void Sample();
  bool WaitPanelsClosed();
  bool CloseManagerPanel();
  bool OpenManagerPanel(BaseManager& seat);
  LineUpgradeButton* UpgradeButtonOf(const BaseController& stage);
  void OnSceneChanged();
  void OnSoftCash();

  LabGame& game_;
  RunLog& log_;
  Finger finger_;
  std::unique_ptr<FactoryModel> model_;
  std::uint64_t sceneLoads_ = 0;
  std::uint64_t modelScene_ = ~0ull;
  std::map<const BaseController*, LineUpgradeButton*> upgradeButtons_;
  std::uint64_t buttonsScene_ = ~0ull;
  double lastPurchase_ = 0;
  int waitLocation_ = 0;
  int waitLines_ = 0;
  bool present_ = true;
  bool trace_ = false;
  bool spendGems_ = false;
  std::string until_;
  int highestManagerLevel_ = 0;
  double nextSample_ = 0;
  double sampleEvery_ = 60;
  // Income bookkeeping: the last soft cash seen and what was earned since the last sample.
  std::string cashPostfix_;
  double lastCash_ = 0;
  double earnedSinceSample_ = 0;
  double lastSampleTime_ = 0;
  Connection cashConnection_;
  Connection sceneConnection_;
  // SpendGreedily looks again only when the cash reaches gateCash_, the time gateUntil_, or the
  // state stamp changes.
  double gateCash_ = 0;
  double gateUntil_ = 0;
  std::uint64_t gateStamp_ = 0;
};

}  // namespace corvanta
