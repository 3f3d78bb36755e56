// The desktop program: the game in a window, played with a mouse or a touch screen.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/DesktopApp.h"
#include "frontend/DesktopOptions.h"
#include "platform/SaveReport.h"

int main(int argc, char** argv) {
  using namespace corvanta;

  std::string error;
  std::optional<DesktopOptions> options = DesktopOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "corvanta: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(DesktopOptions::Usage().c_str(), stdout);
    return 0;
  }
  // A driver client that goes away makes writes fail instead of ending the game unsaved.
  std::signal(SIGPIPE, SIG_IGN);

  DesktopApp app(*options);
  bool noDisplay = false;
  if (!app.Start(&error, &noDisplay)) {
    std::fprintf(stderr, "corvanta: %s\n", error.c_str());
    return noDisplay ? 3 : 1;
  }
  const int code = app.Run();
  if (code == SaveReport::FailedExitCode && SaveReport::LastFailure()) {
    std::fprintf(stderr, "corvanta: the last save failed: %s\n", SaveReport::LastFailure()->message.c_str());
  }
  return code;
}
