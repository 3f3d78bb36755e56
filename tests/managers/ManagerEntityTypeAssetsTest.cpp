/*
 * Loads the manager kinds through ManagerEntityTypeLoader, first the real set and then a
 * deliberately broken file in a temporary directory. The first test guards the balance of the
 * design data, comparing each level with the one below it; the second expects loading to fail with
 * one DesignDataError that gathers all the problems.
 */
#include "managers/ManagerEntityTypeLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/DesignDataError.h"
#include "managers/ManagerEntity.h"

namespace corvanta {
namespace {

TEST(ManagerEntityTypeAssets, FourKindsWhoseHigherLevelsAreClearlyBetter) {
  const auto types = ManagerEntityTypeLoader::Default();
  ASSERT_EQ(types->size(), 4u);
  const ManagerSkill expected[] = {ManagerSkill::Cost, ManagerSkill::Speed, ManagerSkill::Work, ManagerSkill::Capacity};
  for (std::size_t i = 0; i < 4; ++i) {
    const ManagerEntityType& type = (*types)[i];
    ASSERT_EQ(type.type, expected[i]);
    ManagerEntity manager(type, DateTime(2024, 1, 1));
    for (int level = 2; level <= 9; ++level) {
      // Cost lowers prices (a smaller factor is better); the others raise their value.
      const double gain = type.CalculateBoostedValue(100.0, level) - type.CalculateBoostedValue(100.0, level - 1);
      // Work belongs with Cost here because its boost divides the value: 100 becomes 50 at boost 2
      // and 40 at 2.5, so a better level gives a smaller result.
      if (type.type == ManagerSkill::Cost || type.type == ManagerSkill::Work) {
        EXPECT_LT(gain, 0) << type.skillName << " level " << level;
      } else {
        EXPECT_GT(gain, 0) << type.skillName << " level " << level;
      }
      EXPECT_GT(manager.WorkSeconds(level), manager.WorkSeconds(level - 1)) << type.skillName << " level " << level;
      // Recharge may stay equal from one level to the next but must not grow, whereas work time
      // has to rise strictly.
      EXPECT_LE(manager.RechargeSeconds(level), manager.RechargeSeconds(level - 1)) << type.skillName << " level " << level;
    }
    EXPECT_GE(type.rechargeSecondsLevelModifiers.size(), 10u) << "the restore rule reads index 9";
    EXPECT_FALSE(type.skillName.empty());
  }
}

TEST(ManagerEntityTypeAssets, BadFilesReportEveryProblemWithFileAndField) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("corvanta_manager_types_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader reads it.
  std::ofstream(dir / "broken.json") << R"({"skillIcon_active":"a","skillIcon":"b","skillName":"X","managerFace":"c",
    "managerSceneSprite":"d","managerBackSceneSprite":"e","sleepFace":"f","type":"Juggling","baseBoost":"big",
    "boostLevelModifiers":[0.1],"workSecondsBase":1.5,"workSecondsLevelModifiers":[1,1,1,1,1,1,1,1,1],
    "rechargeSecondsBase":60,"rechargeSecondsLevelModifiers":[1,1,1,1,1,1,1,1,1],"colors":["#FFF"],"speed":3})";
  try {
    // The second argument is the path shown in the messages, which is why the errors name
    // assets/managers and not the temporary directory.
    ManagerEntityTypeLoader::LoadDirectory(dir, "assets/managers");
    FAIL() << "a broken kind must not load";
  } catch (const DesignDataError& error) {
    std::string all;
    for (const auto& line : error.Errors()) all += line + "\n";
    // The nine recharge entries are one short, as index 9 must exist; "speed" is a field that no
    // kind has.
    for (const char* field : {"type", "baseBoost", "boostLevelModifiers", "workSecondsBase", "rechargeSecondsLevelModifiers",
                              "colors", "speed"}) {
      EXPECT_NE(all.find(std::string("assets/managers/broken.json: ") + field), std::string::npos) << field << "\n" << all;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace corvanta
