#pragma once
// What a thoughtful player reckons about the factory on screen: goods a second of each line, of the
// lift and of the shop at any level, from the stages' own formulas (capacity, workers, speed, work
// time) and the walks and rides of the scene, measured once from its spots. The strategies rank
// their purchases with it; the game itself is what pays.

#include <vector>

namespace corvanta {

class GameManager;

struct FactoryLevels {
  std::vector<int> lines;  // by line, 0 for a line not bought
  int lift = 1;
  int shop = 1;
  int TopLine() const;
};

struct FactoryRates {
  double produce = 0;  // goods a second the lines make
  double carry = 0;    // the lift can carry
  double sell = 0;     // the customers can buy
  double Effective() const;
};

class FactoryModel {
 public:
  // Measures the scene of `session` (its lines, lift and customers must be set up).
  explicit FactoryModel(GameManager& session);

  FactoryLevels Levels() const;
  FactoryRates Rates(const FactoryLevels& levels) const;

  // Goods a second of line `line` (1-based) at `level`; a line without a manager loses the walk back
  // to rest and a tap's reaction each round.
  double LineRate(int line, int level) const;
  double LiftRate(int level, int topLine) const;
  double ShopRate(int level) const;

  // Price of reaching `level` of a line (1-based), the lift or the shop, as the upgrade panel asks.
  double LinePrice(int line, int level) const;
  double LiftPrice(int level) const;
  double ShopPrice(int level) const;
  int MaxLineLevel() const { return maxLine_; }
  int MaxLiftLevel() const { return maxLift_; }
  int MaxShopLevel() const { return maxShop_; }

  // Lift and shop levels that carry and sell `produce` with a tenth to spare (from the current ones
  // up, never down) and what they cost.
  struct Support {
    double cost = 0;
    int lift = 1;
    int shop = 1;
  };
  Support SupportFor(double produce, const FactoryLevels& levels) const;

  // A player's reaction to a worker waiting for a tap.
  static constexpr double TapReaction = 1.0;

 private:
  // Capacities and prices of the lift and the shop by level, made on first use: each costs a walk
  // over every level below it.
  double LiftCapacityAt(int level) const;
  double ShopCapacityAt(int level) const;
  void Extend(std::vector<double>& capacity, std::vector<double>& price, int level, bool lift) const;

  GameManager& session_;
  double prestigeFactor_ = 1;
  mutable std::vector<double> liftCapacity_, liftPrice_, shopCapacity_, shopPrice_;
  double workTime_ = 3;
  // Walks of each line worker, in world units: the whole round (a manager's), and to the silo and
  // back (a tapping player's).
  std::vector<double> roundWalk_;
  std::vector<double> tapWalk_;
  std::vector<double> liftHeight_;  // by line: from the lift's base to the line's stop
  double customerWalk_ = 4.2;
  int maxLine_ = 500;
  int maxLift_ = 1500;
  int maxShop_ = 1500;
};

}  // namespace corvanta
