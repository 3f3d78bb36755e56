#pragma once
// The seat's save string: "<skill number>,<MM/dd/yyyy HH:mm:ss>,<True|False>,<level>", for example
// "2,01/31/2024 13:05:09,False,3". An empty seat saves the empty text.

#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "core/ManagerSkill.h"

namespace corvanta {

class ManagerEntity;

struct ManagerSaveString {
  ManagerSkill skill = ManagerSkill::NONE;
  DateTime endOfSkillTime;
  bool isWork = false;
  int level = 1;  // as stored; the seat clamps it when it restores the manager

  static std::string Format(const ManagerEntity& manager);
  // Exactly four fields that all read back, else nullopt (the reason in `error` when given).
  static std::optional<ManagerSaveString> Parse(std::string_view text, std::string* error = nullptr);
};

// "True" / "False" as the save strings write them; reading ignores letter case and blanks.
std::string_view SaveBoolText(bool value);
std::optional<bool> ParseSaveBool(std::string_view text);

}  // namespace corvanta
