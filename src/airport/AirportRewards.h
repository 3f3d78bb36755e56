#pragma once
// A stored list of reward-table indexes: the main rewards of the three offered expeditions
// ("AirportExpeditionsRewardsJson") or the rolled rewards of the finished one
// ("AirportCurrentRewardsJson"), as {"rewardsIndexes":[...]}.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class Reward;

class AirportRewards {
 public:
  std::vector<int> rewardsIndexes;

  // The rewards at the indexes, in order (indexes outside the table are left out).
  std::vector<const Reward*> GetRewardsFromIndexes(const std::vector<Reward>& rewards) const;
  // Every index names an entry of a table of `count` rewards.
  bool AllWithin(std::size_t count) const;

  std::string ToJson() const;

  // Nothing, with the reason in `error`, when the text cannot be read.
  static std::optional<AirportRewards> FromJson(std::string_view text, std::string* error = nullptr);

  bool operator==(const AirportRewards&) const = default;
};

}  // namespace corvanta
