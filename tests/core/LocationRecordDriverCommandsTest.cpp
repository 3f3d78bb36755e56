// setPlayerData: what a script writes is what the game then plays, and a bad entry changes nothing.

#include <gtest/gtest.h>

#include "core/ChainGame.h"
#include "driver/LocationRecordDriverCommands.h"
#include "driverapi/DriverCommandRegistry.h"
#include "driverapi/DriverError.h"

namespace corvanta {
namespace {

// The constructor registers the commands before a test body runs, and Run then calls the
// registered handler directly with a request built from JSON text.
class SetPlayerDataTest : public chain_test::ChainGame {
 protected:
  SetPlayerDataTest() { RegisterLocationRecordDriverCommands(); }
  // The values text is pasted in unquoted, so a test can also send something that is not an
  // object, such as [1].
  DriverJson Run(const char* values) {
    const auto* handler = DriverCommandRegistry::Current().Find("setPlayerData");
    EXPECT_NE(handler, nullptr);
    return (*handler)(DriverRequest(DriverJson::parse(std::string(R"({"commandName":"setPlayerData","values":)") + values + "}")));
  }
};

TEST_F(SetPlayerDataTest, WritesKeysAndLiveRecordsInPlace) {
  Load();
  // This address is taken before the write; if the command rebuilt the levels instead of filling
  // them, the comparison below would differ.
  const corvanta::Line* first = &Record().levels[0];
  Run(R"({"softCash":2.5e20,"hardCash":40,"IsApplicationRated":true,"LocationLevelJson_0":{"prestigeLevel":3,"levels":[{"level":7}]}})");
  EXPECT_EQ(PlayerData::SoftCash(), 2.5e20);
  EXPECT_EQ(PlayerData::HardCash(), 40);
  EXPECT_TRUE(PlayerData::IsApplicationRated());
  EXPECT_EQ(Record().prestigeLevel, 3);
  EXPECT_EQ(&Record().levels[0], first) << "the scene's holders keep their lines";
  EXPECT_EQ(Record().levels[0].level, 7);
  EXPECT_EQ(PData::GetString(LevelDataHolder::SaveKey(0)), Record().ToJson());
}

TEST_F(SetPlayerDataTest, ABadEntryChangesNothing) {
  PlayerData::SetSoftCash(5);
  // Three of the lists pair a good softCash of 9 with a bad entry, so applying entries one by one
  // would leave 9 instead of 5. In the last, the values are themselves an array.
  for (const char* values : {R"({"softCash":9,"LocationLevelJson_2":"{not json"})", R"({"softCash":9,"LocationLevelJson_2":{"levels":7}})",
                             R"({"softCash":9,"hardCash":[1]})", R"([1])"}) {
    SCOPED_TRACE(values);
    try {
      Run(values);
      ADD_FAILURE() << "accepted";
    } catch (const DriverError& error) {
      EXPECT_EQ(error.Type(), DriverErrorType::invalidCommand);
    }
    EXPECT_EQ(PlayerData::SoftCash(), 5);
    EXPECT_EQ(Record(2).levels[0].level, 1);
  }
}

}  // namespace
}  // namespace corvanta
