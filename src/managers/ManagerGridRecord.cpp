/*
 * Turns the grid's occupied slots into text and back. Format puts the separator after each record,
 * the last one included, so the text ends in an empty piece that Parse skips. Parse judges each
 * piece on its own: a bad one adds a line to errors and the loop goes on, so one damaged record
 * does not cost the player the rest of the grid.
 */
#include "managers/ManagerGridRecord.h"

#include "base/NumberFormat.h"
#include "base/SaveFields.h"
#include "managers/ManagerEntity.h"
#include "managers/ManagerSaveString.h"

namespace corvanta {

std::string ManagerGridRecord::Format(const std::vector<const ManagerEntity*>& slots, std::string_view delimeter) {
  std::string text;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const ManagerEntity* manager = slots[i];
    // Empty slots leave no trace in the text, so the index written next is what puts a manager
    // back in its own slot.
    if (manager == nullptr) continue;
    text += fmt::Integer(static_cast<std::int64_t>(i));
    text += ',';
    text += ManagerSkillName(manager->Skill());
    text += ',';
    text += manager->endOfSkillTime.ToString();
    text += ',';
    text += SaveBoolText(manager->isWork);
    text += ',';
    text += fmt::Integer(manager->Level());
    text += delimeter;
  }
  return text;
}

// Refuses the comma, which divides the fields, and the characters of a date-time. Thus ";" passes
// while "1;" fails on its digit. Format and Parse do not run this check themselves.
bool ManagerGridRecord::IsUsableDelimeter(std::string_view delimeter) {
  if (delimeter.empty()) return false;
  for (char c : delimeter) {
    if (c == ',' || c == '/' || c == ':' || c == ' ' || (c >= '0' && c <= '9')) return false;
  }
  return true;
}

ManagerGridRecord::ParseResult ManagerGridRecord::Parse(std::string_view text, std::string_view delimeter) {
  ParseResult result;
  if (text.empty()) return result;
  for (std::string_view piece : savefields::Split(text, delimeter)) {
    if (savefields::Trim(piece).empty()) continue;
    const std::vector<std::string_view> fields = savefields::Split(piece, ",");
    // Only records the reason; each caller must follow it with continue, or the half-filled entry
    // would be stored.
    auto fail = [&](const std::string& why) {
      result.errors.push_back("grid record piece \"" + std::string(piece) + "\": " + why);
    };
    // Fields after the fifth are ignored rather than refused.
    if (fields.size() < 5) {
      fail("expected 5 fields, found " + std::to_string(fields.size()));
      continue;
    }
    Entry entry;
    const auto slot = fmt::ParseInt32(fields[0]);
    // Only negative slots are refused, since the size of the grid is not known here. Two pieces
    // naming the same slot both come back, in text order.
    if (!slot || *slot < 0) {
      fail("slot \"" + std::string(fields[0]) + "\" is not a slot index");
      continue;
    }
    entry.slot = *slot;
    const auto skill = ParseManagerSkill(fields[1]);
    if (!skill) {
      fail("skill \"" + std::string(fields[1]) + "\" is not a skill");
      continue;
    }
    entry.skill = *skill;
    // An unreadable end time restores the manager ready rather than losing it.
    entry.endOfSkillTime = DateTime::TryParse(savefields::Trim(fields[2])).value_or(DateTime::MinValue());
    const auto isWork = ParseSaveBool(fields[3]);
    if (!isWork) {
      fail("work flag \"" + std::string(fields[3]) + "\" is not True or False");
      continue;
    }
    entry.isWork = *isWork;
    const auto level = fmt::ParseInt32(fields[4]);
    if (!level) {
      fail("level \"" + std::string(fields[4]) + "\" is not a number");
      continue;
    }
    // Taken over without a range check, like the slot's upper end.
    entry.level = *level;
    result.entries.push_back(entry);
  }
  return result;
}

}  // namespace corvanta
