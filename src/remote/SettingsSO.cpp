/*
 * Derives the number suffixes from the range of a double.
 */
#include "remote/SettingsSO.h"

#include <cfloat>

namespace corvanta {

std::vector<std::string> SettingsSO::DefaultFloatPostfixes() {
  std::vector<std::string> postfixes{"", "K", "M", "B", "T"};
  const int needed = RequiredFloatPostfixCount();
  for (char first = 'a'; first <= 'z' && static_cast<int>(postfixes.size()) < needed; ++first) {
    for (char second = 'a'; second <= 'z' && static_cast<int>(postfixes.size()) < needed; ++second) {
      postfixes.push_back(std::string{first, second});
    }
  }
  return postfixes;
}

// DBL_MAX is about 1.8e308; 102 divisions bring it to about 180, so the result is 103 and the
// suffix list ends at "dt".
int SettingsSO::RequiredFloatPostfixCount() {
  int count = 1;
  for (double v = DBL_MAX; v >= 1000; v /= 1000) ++count;
  return count;
}

}  // namespace corvanta
