/*
 * Pins down the two text forms in which managers are saved. ManagerSaveString holds a single seat
 * and is strict: one bad field refuses the whole string and gives a reason. ManagerGridRecord
 * holds many slots, each piece led by its slot number, and drops bad pieces while keeping the
 * others. Both write the month first and a 24-hour time, so existing saves depend on these exact
 * literals.
 */
#include "managers/ManagerSaveString.h"

#include <gtest/gtest.h>

#include "managers/ManagerEntity.h"
#include "managers/ManagerGridRecord.h"
#include "managers/ManagerTestTypes.h"

namespace corvanta {
namespace {

// Day 31 cannot pass for a month, hour 13 shows the 24-hour form, and 5 and 9 show the zero
// padding.
const DateTime kEnd(2024, 1, 31, 13, 5, 9, 0, DateTimeKind::Local);

TEST(ManagerSaveString, WritesSkillNumberInvariantDateWorkFlagAndLevel) {
  const ManagerEntityType speed = managers_test::SpeedType();
  ManagerEntity manager(speed, kEnd);
  manager.SetLevel(3);
  EXPECT_EQ(ManagerSaveString::Format(manager), "2,01/31/2024 13:05:09,False,3");
  manager.isWork = true;
  manager.endOfSkillTime = DateTime(2024, 12, 5, 7, 8, 9, 0, DateTimeKind::Local);
  EXPECT_EQ(ManagerSaveString::Format(manager), "2,12/05/2024 07:08:09,True,3");
}

TEST(ManagerSaveString, ReadsBackWhatItWrites) {
  const auto parsed = ManagerSaveString::Parse("4,01/31/2024 13:05:09,True,7");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->skill, ManagerSkill::Capacity);
  EXPECT_EQ(parsed->endOfSkillTime, kEnd);
  EXPECT_TRUE(parsed->isWork);
  EXPECT_EQ(parsed->level, 7);
  // Written by hand or by an older build: letter case and a level outside 1..9 still read.
  const auto loose = ManagerSaveString::Parse("1,1/5/2024 9:00:00,false,12");
  ASSERT_TRUE(loose);
  EXPECT_FALSE(loose->isWork);
  EXPECT_EQ(loose->level, 12);
}

TEST(ManagerSaveString, RefusesDamagedStrings) {
  // The strings cover too few and too many fields, then each field in turn being unreadable,
  // including a month of 31 and an empty level.
  for (const char* text : {"", "2", "2,01/31/2024 13:05:09,False", "2,01/31/2024 13:05:09,False,3,9",
                           "x,01/31/2024 13:05:09,False,3", "2,31/31/2024 13:05:09,False,3", "2,yesterday,False,3",
                           "2,01/31/2024 13:05:09,maybe,3", "2,01/31/2024 13:05:09,False,three",
                           "2,01/31/2024 13:05:09,False,"}) {
    // Declared inside the loop so that a message left by one string cannot satisfy the check for
    // the next.
    std::string error;
    EXPECT_FALSE(ManagerSaveString::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(ManagerGridRecord, WritesOnePiecePerHeldSlotInSlotOrder) {
  const ManagerEntityType speed = managers_test::SpeedType();
  const ManagerEntityType work = managers_test::WorkType();
  ManagerEntity a(speed, kEnd);
  ManagerEntity b(work, kEnd);
  b.SetLevel(4);
  b.isWork = true;
  // Empty slots write nothing, so the leading number is what puts a manager back in its place. The
  // skill is written by name here, not by number as in the seat string, and the last piece also
  // ends with the separator.
  EXPECT_EQ(ManagerGridRecord::Format({nullptr, &a, nullptr, &b}, ";"),
            "1,Speed,01/31/2024 13:05:09,False,1;3,Work,01/31/2024 13:05:09,True,4;");
  EXPECT_EQ(ManagerGridRecord::Format({nullptr, nullptr}, ";"), "");
}

TEST(ManagerGridRecord, SkipsDamagedPiecesAndRestoresTheRest) {
  const std::string text =
      "0,Speed,01/31/2024 13:05:09,False,1;"
      ";"                                      // empty piece: skipped silently
      "1,Speed,01/31/2024 13:05:09,False;"     // four fields
      "2,Dancer,01/31/2024 13:05:09,False,2;"  // no such skill
      "3,3,01/31/2024 13:05:09,True,5;"        // a number stands for the skill
      "4,Cost,not a date,True,2;"              // unreadable date: restores ready
      "-1,Cost,01/31/2024 13:05:09,False,2;"   // no such slot
      "5,Cost,01/31/2024 13:05:09,perhaps,2;"
      "6,Cost,01/31/2024 13:05:09,False,x;";
  const ManagerGridRecord::ParseResult result = ManagerGridRecord::Parse(text, ";");
  // Slots 0, 3 and 4 survive. The check stops the test here on a wrong count, as the lines below
  // index into the list.
  ASSERT_EQ(result.entries.size(), 3u);
  EXPECT_EQ(result.entries[0].slot, 0);
  EXPECT_EQ(result.entries[0].skill, ManagerSkill::Speed);
  EXPECT_EQ(result.entries[0].endOfSkillTime, kEnd);
  EXPECT_EQ(result.entries[1].slot, 3);
  EXPECT_EQ(result.entries[1].skill, ManagerSkill::Work);
  EXPECT_TRUE(result.entries[1].isWork);
  EXPECT_EQ(result.entries[1].level, 5);
  EXPECT_EQ(result.entries[2].slot, 4);
  // An unreadable date becomes the earliest possible time, which has long passed, so the manager
  // is kept and not lost with its timer.
  EXPECT_EQ(result.entries[2].endOfSkillTime, DateTime::MinValue());
  // The five are slots 1, 2, -1, 5 and 6; neither the empty piece nor the bad date of slot 4 is
  // counted.
  EXPECT_EQ(result.errors.size(), 5u);
}

TEST(ManagerGridRecord, OnlySeparatorsThatCannotOccurInThePiecesAreUsable) {
  EXPECT_TRUE(ManagerGridRecord::IsUsableDelimeter(";"));
  EXPECT_TRUE(ManagerGridRecord::IsUsableDelimeter("|#|"));
  // Each of these, apart from the empty one, contains a character found in a date, a number or
  // between fields, so splitting on it could cut a piece apart. One such character is enough to
  // rule out ";,".
  for (const char* bad : {"", ",", "/", ":", " ", "1", ";,"}) EXPECT_FALSE(ManagerGridRecord::IsUsableDelimeter(bad)) << bad;
}

}  // namespace
}  // namespace corvanta
