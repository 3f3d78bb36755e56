#pragma once
// The one skill of a manager and what it changes on the stage that seats it. Stored as its number
// in a seat's save string and as its name in the merge grid's record.

#include <optional>
#include <string>
#include <string_view>

namespace corvanta {

enum class ManagerSkill { NONE = 0, Cost = 1, Speed = 2, Work = 3, Capacity = 4 };

// "NONE", "Cost", "Speed", "Work", "Capacity"; the number in decimal for any other value.
std::string ManagerSkillName(ManagerSkill skill);

// A name (exact, or differing only in letter case) or a decimal number, with surrounding blanks
// allowed. A number outside the enumeration is kept as it is: no manager type will match it.
std::optional<ManagerSkill> ParseManagerSkill(std::string_view text);

}  // namespace corvanta
