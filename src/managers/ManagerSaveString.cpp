/*
 * Writes one manager as four comma-separated fields and reads them back. Parsing is all or
 * nothing: the first field that does not read ends it with nullopt and a reason. The True/False
 * helpers here are shared with the grid record, so both formats spell the work flag alike.
 */
#include "managers/ManagerSaveString.h"

#include <vector>

#include "base/NumberFormat.h"
#include "base/SaveFields.h"
#include "managers/ManagerEntity.h"

namespace corvanta {

std::string_view SaveBoolText(bool value) { return value ? "True" : "False"; }

// The empty optional keeps an unreadable flag apart from a stored False.
std::optional<bool> ParseSaveBool(std::string_view text) {
  text = savefields::Trim(text);
  if (savefields::EqualsIgnoreCase(text, "True")) return true;
  if (savefields::EqualsIgnoreCase(text, "False")) return false;
  return std::nullopt;
}

std::string ManagerSaveString::Format(const ManagerEntity& manager) {
  // The skill goes out as its number here, whereas the grid record writes its name.
  std::string text = fmt::Integer(static_cast<int>(manager.Skill()));
  text += ',';
  text += manager.endOfSkillTime.ToString();
  text += ',';
  text += SaveBoolText(manager.isWork);
  text += ',';
  text += fmt::Integer(manager.Level());
  return text;
}

std::optional<ManagerSaveString> ManagerSaveString::Parse(std::string_view text, std::string* error) {
  // Lets each check below leave in one statement. The caller's error text is written only on
  // failure and keeps its old content on success.
  auto fail = [&](std::string why) -> std::optional<ManagerSaveString> {
    if (error != nullptr) *error = std::move(why);
    return std::nullopt;
  };
  const std::vector<std::string_view> fields = savefields::Split(text, ",");
  if (fields.size() != 4) return fail("expected 4 fields, found " + std::to_string(fields.size()));
  ManagerSaveString out;
  const auto skill = fmt::ParseInt32(fields[0]);
  if (!skill) return fail("skill \"" + std::string(fields[0]) + "\" is not a number");
  // Only proves that the field is a number; whether a kind with that skill exists is not checked
  // here.
  out.skill = static_cast<ManagerSkill>(*skill);
  const auto end = DateTime::TryParse(savefields::Trim(fields[1]));
  // Stricter than the grid record, which replaces an unreadable end time with the minimum date.
  if (!end) return fail("end of skill time \"" + std::string(fields[1]) + "\" is not a date-time");
  out.endOfSkillTime = *end;
  const auto isWork = ParseSaveBool(fields[2]);
  if (!isWork) return fail("work flag \"" + std::string(fields[2]) + "\" is not True or False");
  out.isWork = *isWork;
  const auto level = fmt::ParseInt32(fields[3]);
  if (!level) return fail("level \"" + std::string(fields[3]) + "\" is not a number");
  out.level = *level;
  return out;
}

}  // namespace corvanta
