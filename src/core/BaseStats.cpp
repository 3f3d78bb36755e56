/*
 * Produces the display form of a stage's name and lets a line's name and alias be replaced in
 * memory.
 */
#include "core/BaseStats.h"

#include <string_view>

namespace corvanta {

std::string BaseStats::ControllerName() const {
  constexpr std::string_view from = "Line";
  constexpr std::string_view to = "Floor";
  std::string result;
  result.reserve(controllerName.size() + 8);
  std::size_t pos = 0;
  while (true) {
    std::size_t hit = controllerName.find(from, pos);
    if (hit == std::string::npos) break;
    result.append(controllerName, pos, hit - pos);
    result.append(to);
    pos = hit + from.size();
  }
  result.append(controllerName, pos, std::string::npos);
  return result;
}

void BaseStats::SetLineNameAndAlias(const std::string& lineName, const std::string& lineAlias) {
  controllerName = lineName;
  weedAlias = lineAlias;
}

}  // namespace corvanta
