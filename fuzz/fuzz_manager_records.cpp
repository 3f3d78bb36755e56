// Arbitrary text through the two manager records a save holds: a seat's save string and the merge
// grid's record. Whatever reads back must write back to text that reads as the same manager.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "managers/ManagerEntity.h"
#include "managers/ManagerEntityType.h"
#include "managers/ManagerGridRecord.h"
#include "managers/ManagerSaveString.h"

namespace {

using namespace corvanta;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Saves keep whole seconds.
DateTime WholeSeconds(DateTime d) { return DateTime(d.Ticks() - d.Ticks() % TimeSpan::TicksPerSecond, d.Kind()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Entry i carries skill i, so a skill number from 0 to 4 is also its index here. The array is
  // static, so the kinds outlive the managers built from them.
  static ManagerEntityType kinds[5];
  for (int i = 0; i < 5; ++i) kinds[i].type = static_cast<ManagerSkill>(i);

  if (auto seat = ManagerSaveString::Parse(text)) {
    const int skill = static_cast<int>(seat->skill);
    // Strings whose skill has no entry in kinds, or whose level is outside 1 to 9, are passed over
    // rather than failed.
    if (skill >= 0 && skill < 5 && seat->level >= 1 && seat->level <= 9) {
      ManagerEntity manager(kinds[skill], seat->endOfSkillTime);
      manager.SetLevel(seat->level);
      manager.isWork = seat->isWork;
      auto again = ManagerSaveString::Parse(ManagerSaveString::Format(manager));
      Check(again.has_value());
      Check(again->skill == seat->skill && again->isWork == seat->isWork && again->level == seat->level);
      // A skill end at 12:00:05.7 is expected back as 12:00:05.
      Check(again->endOfSkillTime == WholeSeconds(seat->endOfSkillTime));
    }
  }

  const ManagerGridRecord::ParseResult grid = ManagerGridRecord::Parse(text, ManagerGridRecord::DefaultDelimeter);
  std::vector<ManagerEntity> managers;
  std::vector<int> slots;
  for (const auto& entry : grid.entries) {
    const int skill = static_cast<int>(entry.skill);
    if (skill < 0 || skill >= 5 || entry.slot > 64) continue;
    // The first entry for a slot wins. Two managers for slot 3 would share one pointer in bySlot,
    // so one record would be written for two managers and the count check below would fail.
    bool taken = false;
    for (int s : slots) taken = taken || s == entry.slot;
    if (taken) continue;
    managers.emplace_back(kinds[skill], entry.endOfSkillTime);
    managers.back().SetLevel(entry.level);
    managers.back().isWork = entry.isWork;
    slots.push_back(entry.slot);
  }
  // The pointers are taken after the last emplace_back, because a growing vector moves its
  // elements. Indexes 0 to 64 match the slot limit above, and a null marks an empty slot.
  std::vector<const ManagerEntity*> bySlot(65, nullptr);
  for (std::size_t i = 0; i < managers.size(); ++i) bySlot[static_cast<std::size_t>(slots[i])] = &managers[i];
  const auto again = ManagerGridRecord::Parse(ManagerGridRecord::Format(bySlot, ManagerGridRecord::DefaultDelimeter),
                                              ManagerGridRecord::DefaultDelimeter);
  Check(again.errors.empty());
  Check(again.entries.size() == managers.size());
  for (const auto& entry : again.entries) {
    const ManagerEntity* manager = bySlot[static_cast<std::size_t>(entry.slot)];
    Check(manager != nullptr);
    // The comparison is with the manager, not the first parse, so the level that counts is the one
    // the manager holds after SetLevel.
    Check(entry.skill == manager->Skill() && entry.level == manager->Level() && entry.isWork == manager->isWork);
    Check(entry.endOfSkillTime == WholeSeconds(manager->endOfSkillTime));
  }
  return 0;
}
