// How the location shows what is not bought yet and where play waits for a tap: the floors'
// looks, the street, the tap hints, all read by the desktop and by the driver alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ChainGame.h"
#include "managers/BaseManager.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityTypeLoader.h"
#include "presentation/FloorCloud.h"
#include "presentation/ShopStreet.h"
#include "presentation/TapHints.h"

namespace corvanta {
namespace {

using chain_test::ChainGame;

class DressingTest : public ChainGame {
 protected:
  FloorLook Look(int line) { return Holder(line).Object().GetComponent<FloorCloud>()->Look(); }
  std::vector<std::string> Hinted(bool coin) {
    std::vector<TapHint> hints;
    Lines().Object().GetComponent<TapHints>()->Collect(hints);
    std::vector<std::string> names;
    for (const TapHint& hint : hints)
      if (hint.coin == coin) names.push_back(hint.object->Path());
    return names;
  }
};

TEST_F(DressingTest, TheNextFloorStandsForSaleAndTheOnesAboveInTheClouds) {
  Load();
  EXPECT_EQ(Look(1), FloorLook::ForSale);
  EXPECT_EQ(Look(2), FloorLook::InClouds);
  EXPECT_EQ(Look(30), FloorLook::InClouds);
  std::vector<const SpriteRenderer*> hidden;
  Holder(2).Object().GetComponent<FloorCloud>()->HiddenSprites(hidden);
  EXPECT_EQ(hidden.size(), Holder(2).floorNumBack.size() + Holder(2).linesRenderers.size()) << "plates and slabs";

  PlayerData::SetSoftCash(Line(1).LineSoftPrice());
  Line(1).BuyLine();
  Frames(1);
  EXPECT_EQ(Look(1), FloorLook::Open);
  EXPECT_EQ(Look(2), FloorLook::ForSale);
  hidden.clear();
  Holder(2).Object().GetComponent<FloorCloud>()->HiddenSprites(hidden);
  EXPECT_EQ(hidden.size(), Holder(2).floorNumBack.size()) << "a floor for sale keeps its slab";
  ASSERT_TRUE(Shop().Object().GetComponent<ShopStreet>()->FloorBounds().has_value());
}

// A hand over the first idle worker of each line nobody manages and over the idle lift once a line
// is bought; a coin bubble over a customer waiting at the counter. A seated manager takes the hint
// of its stage away.
TEST_F(DressingTest, HintsShowWherePlayWaitsForATapAndGoWithAManager) {
  Load();
  EXPECT_TRUE(Hinted(false).empty()) << "no line yet: the lift has nothing to fetch";
  Record().levels[0].level = 1;
  Record().levels[1].level = 1;
  Load();
  ASSERT_TRUE(RunUntil([&] { return Worker(1).state == MovingElementState::IDLE; }, 5));
  EXPECT_EQ(Hinted(false), (std::vector<std::string>{Worker(1).Object().Path(), Worker(2).Object().Path(),
                                                     Lift().Object().Path()}));

  const auto& kinds = *ManagerEntityTypeLoader::Default();
  dynamic_cast<BaseManager&>(*Line(2).manager).SetManagerEntity(std::make_shared<ManagerEntity>(kinds.front()));
  const std::vector<std::string> hands = Hinted(false);
  EXPECT_EQ(std::count(hands.begin(), hands.end(), Worker(2).Object().Path()), 0);

  ASSERT_TRUE(RunUntil([&] { return !Hinted(true).empty(); }, 60)) << "a customer comes to wait at the counter";
  for (const std::string& coin : Hinted(true)) EXPECT_NE(coin.find("/Shop/Customers/"), std::string::npos) << coin;
}

}  // namespace
}  // namespace corvanta
