/*
 * Builds one what() text, with a count and then one problem per line. Join reads the vector before
 * it is moved, because bases initialise before members.
 */
#include "core/DesignDataError.h"

#include <utility>

namespace corvanta {

DesignDataError::DesignDataError(std::vector<std::string> errors)
    : std::runtime_error(Join(errors)), errors_(std::move(errors)) {}

std::string DesignDataError::Join(const std::vector<std::string>& errors) {
  std::string text = "bad design data (" + std::to_string(errors.size()) + (errors.size() == 1 ? " problem)" : " problems)");
  for (const auto& error : errors) text += "\n" + error;
  return text;
}

}  // namespace corvanta
