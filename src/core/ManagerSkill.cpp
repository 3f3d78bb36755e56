/*
 * Converts skills to text and back through one table of names, with plain decimal numbers as the
 * fallback in both directions.
 */
#include "core/ManagerSkill.h"

#include <array>
#include <string>

#include "base/NumberFormat.h"
#include "base/SaveFields.h"

namespace corvanta {

namespace {

// The order must follow the enum's numbers, since both functions use the position as the value.
constexpr std::array<std::string_view, 5> Names{"NONE", "Cost", "Speed", "Work", "Capacity"};

}  // namespace

std::string ManagerSkillName(ManagerSkill skill) {
  const int value = static_cast<int>(skill);
  if (value >= 0 && value < static_cast<int>(Names.size())) return std::string(Names[static_cast<std::size_t>(value)]);
  return fmt::Integer(value);
}

std::optional<ManagerSkill> ParseManagerSkill(std::string_view text) {
  text = savefields::Trim(text);
  if (text.empty()) return std::nullopt;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (savefields::EqualsIgnoreCase(text, Names[i])) return static_cast<ManagerSkill>(i);
  }
  // Reached only when no name matched: "7" becomes value 7, which ManagerSkillName writes back as
  // "7".
  if (auto number = fmt::ParseInt32(text)) return static_cast<ManagerSkill>(*number);
  return std::nullopt;
}

}  // namespace corvanta
