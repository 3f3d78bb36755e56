#pragma once
// The flying bonuses: from a minute after the start, every three minutes, a bee crosses the screen
// once the location has its first lines. A tap on it opens a panel that pays a lump of soft cash
// (20 loads of the last line), five times as much after an advert.

#include <vector>

#include "core/SoundCue.h"
#include "engine/Component.h"

namespace corvanta {

class FlyingBonus;
class LinesManager;
class SceneObject;
class Text;

class FlyingBonusesController : public Component {
 public:
  static constexpr double FirstFlightSeconds = 60;
  static constexpr int DefaultStartLevel = 3;
  static constexpr SoundCue SoftCashSound = SoundCue::SoftCashIncome;

  static FlyingBonusesController* Instance();

  // ---- Scene references ----
  SceneObject* bonusPanel = nullptr;
  Text* cashBonusCount = nullptr;          // the plain amount
  Text* cashBonusOnButtonCount = nullptr;  // the amount after an advert
  LinesManager* linesManager = nullptr;
  std::vector<FlyingBonus*> flyingBonuses;
  int startLevel = DefaultStartLevel;  // bees fly once this many lines stand from line 1

  // ---- State ----
  double currentBonus = 0;
  int bonusCashMultiplier = 1;
  FlyingBonus* activeBee = nullptr;

  // Loads of the last line a bee pays, and the advert's multiplier (design data, settings.json).
  static double IncomeMultiplier();
  static int AdvertMultiplier();

  // Collects the bonus (once: the panel's buttons cannot pay it twice).
  void GetBonus();
  // After a bonus advert: the multiplier, then the bonus collected.
  void IncreaseBonusIncome(int multiplier);
  // A tapped bee.
  void OpenBonusMenu();
  // One flight, if none is under way and the location is far enough (the repeating timer's step).
  void StartFlight();

  bool IsAnyBeeFlying() const;
  double NextFlightTime() const { return nextFlightTime_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  double nextFlightTime_ = 0;
};

}  // namespace corvanta
