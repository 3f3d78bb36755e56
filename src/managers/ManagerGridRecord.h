#pragma once
// The merge grid's record in the location record: for each slot holding a manager, in slot order,
// "<slot>,<skill name>,<MM/dd/yyyy HH:mm:ss>,<True|False>,<level>" followed by the separator.
// Empty text is an empty grid.

#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "core/ManagerSkill.h"

namespace corvanta {

class ManagerEntity;

struct ManagerGridRecord {
  static constexpr std::string_view DefaultDelimeter = ";";

  struct Entry {
    int slot = 0;
    ManagerSkill skill = ManagerSkill::NONE;
    DateTime endOfSkillTime;
    bool isWork = false;
    int level = 1;  // as stored
  };
  struct ParseResult {
    std::vector<Entry> entries;
    // One line per piece that did not read back (the piece is skipped; the others restore).
    std::vector<std::string> errors;
  };

  // `slots` in slot order; a null entry is an empty slot and writes nothing.
  static std::string Format(const std::vector<const ManagerEntity*>& slots, std::string_view delimeter);
  // A separator containing "," or one that can occur in a date-time text could not be read back.
  static bool IsUsableDelimeter(std::string_view delimeter);
  // Empty pieces are skipped. The skill reads by name or number. An end time that does not read
  // back restores the manager ready (the minimum date). A piece with fewer than five fields, or
  // whose slot, skill, work flag or level does not read back, is an error.
  static ParseResult Parse(std::string_view text, std::string_view delimeter);
};

}  // namespace corvanta
