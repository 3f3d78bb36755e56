#pragma once
// Bad design data: every problem found, each naming the file and the field path, e.g.
// "assets/locations/location_3.json: lines[5].lineStats: expected 500 rows, found 499".
// Thrown by the loader; the program's main reports what() and does not start the game.

#include <stdexcept>
#include <string>
#include <vector>

namespace corvanta {

class DesignDataError : public std::runtime_error {
 public:
  explicit DesignDataError(std::vector<std::string> errors);

  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  static std::string Join(const std::vector<std::string>& errors);
  std::vector<std::string> errors_;
};

}  // namespace corvanta
