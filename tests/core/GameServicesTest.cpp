// The services seam: a hook nobody installed answers its neutral value and says once that its
// feature is not built; an installed one is called.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameServices.h"
#include "engine/CustomDebug.h"
#include "engine/LogBuffer.h"
#include "engine/Runtime.h"

namespace corvanta {
namespace {

// Each hook is first called while nothing is installed, and the neutral value depends on the hook:
// false, true or 0. The log is then searched for the notices.
TEST(GameServices, AHookNobodyInstalledAnswersNeutrallyAndSaysOnceThatItsFeatureIsNotBuilt) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  // The uninstalled hooks log on purpose here, so the echo is turned off for the test and back on
  // as its last step.
  CustomDebug::SetEchoToStandardError(false);
  GameServices& services = GameServices::Current();
  EXPECT_FALSE(services.isAnyUiOrPanel());
  EXPECT_TRUE(services.isManagerCanClick());
  EXPECT_EQ(services.totalManagers(), 0);
  EXPECT_FALSE(services.closePanel(nullptr));
  services.cameraMoveDown();
  // A repeated call must add no second notice, which the count of 1 for MoveDown checks.
  services.cameraMoveDown();
  services.cameraMoveUpTo(3.5f);

  std::vector<std::string> lines;
  for (const LogEntry& e : runtime.State<LogBuffer>().EntriesAfter(0)) lines.push_back(e.line);
  // Looks for the text anywhere in a line, so whatever else the log puts around it does not
  // matter.
  auto count = [&](const std::string& text) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(count("Not built into this game: the camera controller (MoveDown does nothing)"), 1);
  EXPECT_EQ(count("(MoveUpTo does nothing)"), 1);
  EXPECT_EQ(count("Not built into this game: the manager panel (IsManagerCanClick does nothing)"), 1);

  int moves = 0;
  float to = 0;
  // Installing after the neutral calls shows that a hook can still be taken over once it has
  // reported itself. The earlier calls are not replayed, so moves ends at 1.
  services.cameraMoveDown.Install([&] { ++moves; });
  services.cameraMoveUpTo.Install([&](float y) { to = y; });
  services.cameraMoveDown();
  services.cameraMoveUpTo(7);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(to, 7);
  CustomDebug::SetEchoToStandardError(true);
}

}  // namespace
}  // namespace corvanta
