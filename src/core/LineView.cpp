/*
 * Picks a sprite by level, clamped to the list: with three entries, level 5 gives the third and
 * level -1 the first.
 */
#include "core/LineView.h"

#include <algorithm>

namespace corvanta {

const std::string& LineView::ForLevel(const std::vector<std::string>& sprites, int level) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string empty;
  if (sprites.empty()) return empty;
  const int last = static_cast<int>(sprites.size()) - 1;
  return sprites[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

}  // namespace corvanta
