/*
 * Maps a strategy's name to a new object of its class and lists the known names; a new strategy
 * has to be added to both.
 */
#include "balance/Strategy.h"

#include "balance/IdleStrategy.h"
#include "balance/ManagerFirstStrategy.h"
#include "balance/TappingStrategy.h"

namespace corvanta {

std::unique_ptr<Strategy> Strategy::Make(const std::string& name, const StrategySettings& settings) {
  if (name == TappingStrategy::StrategyName) return std::make_unique<TappingStrategy>(settings);
  if (name == IdleStrategy::StrategyName) return std::make_unique<IdleStrategy>(settings);
  if (name == ManagerFirstStrategy::StrategyName) return std::make_unique<ManagerFirstStrategy>(settings);
  return nullptr;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& Strategy::Names() {
  static const std::vector<std::string> names{TappingStrategy::StrategyName, IdleStrategy::StrategyName,
                                              ManagerFirstStrategy::StrategyName};
  return names;
}

}  // namespace corvanta
