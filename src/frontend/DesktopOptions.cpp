/*
 * Turns the desktop program's arguments into a DesktopOptions, or into the help text. Usage and
 * Parse both build their parser through Describe, so the help and the parsing share one set of
 * options. Describe ties the parser to the caller's options and flags by reference, so both must
 * outlive it.
 */
#include "frontend/DesktopOptions.h"

#include "base/NumberFormat.h"
#include "driver/CommandLine.h"

namespace corvanta {

namespace {
// "WxH" within the window's limits, stored into `options`.
bool ReadWindowSize(const std::string& value, DesktopOptions& options) {
  // For "540x960" the x is at index 3, which leaves 540 and 960 to be parsed.
  const auto x = value.find_first_of("xX");
  if (x == std::string::npos) return false;
  const std::optional<std::int64_t> w = fmt::ParseInt64(value.substr(0, x));
  const std::optional<std::int64_t> h = fmt::ParseInt64(value.substr(x + 1));
  // The limits are tested on the 64-bit values, before the casts to int; 320x560 passes and
  // 319x560 does not. A refused size leaves the options as they were.
  if (!w || !h || *w < DesktopOptions::MinimumWindowWidth || *h < DesktopOptions::MinimumWindowHeight || *w > 16384 ||
      *h > 16384)
    return false;
  options.windowWidth = static_cast<int>(*w);
  options.windowHeight = static_cast<int>(*h);
  return true;
}

struct Flags {
  bool noVsync = false;
  std::string window;
};

void Describe(CLI::App& app, DesktopOptions& options, Flags& flags) {
  app.description("Plays the game in a window (mouse or touch; the wheel and the arrow keys scroll the factory).");
  app.footer(
      "Without a display, set SDL_VIDEODRIVER=offscreen (screenshots still work through the driver) or play the "
      "headless program, corvanta_headless.");
  AddProgramOptions(app, options);
  const std::string sizes = "a size WxH from " + std::to_string(DesktopOptions::MinimumWindowWidth) + "x" +
                            std::to_string(DesktopOptions::MinimumWindowHeight) + " to 16384x16384";
  // The check itself stores width and height; flags.window only receives the text. The 16384 in
  // the message repeats the limit in ReadWindowSize, so change both together.
  app.add_option("--window", flags.window, "window size in screen points (default 540x960)")
      ->type_name("WxH")
      ->check(Rule([&options](const std::string& value) { return ReadWindowSize(value, options); }, sizes));
  AddPlainFlag(app, "--software", options.software, "draw with the software renderer");
  AddPlainFlag(app, "--no-vsync", flags.noVsync, "do not wait for the display's refresh (frames are still capped at 60)");
  AddPlainFlag(app, "--mute", options.mute, "no sound");
}
}  // namespace

std::string DesktopOptions::Usage() {
  DesktopOptions options;
  Flags flags;
  CLI::App app("", "corvanta");
  Describe(app, options, flags);
  return app.help();
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  DesktopOptions options;
  Flags flags;
  CLI::App app("", "corvanta");
  Describe(app, options, flags);
  if (!ParseCommandLine(app, args, options, error)) return std::nullopt;
  options.vsync = !flags.noVsync;
  return options;
}

}  // namespace corvanta
