#include "frontend/DesktopOptions.h"

#include "base/NumberFormat.h"

namespace corvanta {

const char* DesktopOptions::Usage() {
  return "Usage: corvanta [options]\n"
         "Plays the game in a window (mouse or touch; the wheel and the arrow keys scroll the factory).\n"
         "\n"
         "  --scene NAME        scene to start in (default: the game's first scene)\n"
         "  --data-dir DIR      where saves and preferences live (default: $CORVANTA_DATA_DIR,\n"
         "                      else the per-user data folder)\n"
         "  --driver-port N     also serve the automation driver on 127.0.0.1:N\n"
         "                      (0 picks a free port; the port is printed on standard output)\n"
         "  --seed N            seed of the game's random source\n"
         "  --window WxH        window size in screen points (default 540x960)\n"
         "  --software          draw with the software renderer\n"
         "  --no-vsync          do not wait for the display's refresh (frames are still capped at 60)\n"
         "  --mute              no sound\n"
         "  --help              this text\n"
         "\n"
         "Without a display, set SDL_VIDEODRIVER=offscreen (screenshots still work through the\n"
         "driver) or play the headless program, corvanta_headless.\n";
}

std::optional<DesktopOptions> DesktopOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  DesktopOptions options;
  auto fail = [&](const std::string& message) -> std::optional<DesktopOptions> {
    if (error) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) != 0 && name != "-h") return fail("unexpected argument '" + name + "'");
    if (auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const bool flag = name == "--help" || name == "-h" || name == "--software" || name == "--no-vsync" || name == "--mute";
    if (flag) {
      if (inlineValue) return fail("option " + name + " takes no value");
      if (name == "--software") options.software = true;
      else if (name == "--no-vsync") options.vsync = false;
      else if (name == "--mute") options.mute = true;
      else options.help = true;
      continue;
    }
    const bool known = name == "--scene" || name == "--data-dir" || name == "--driver-port" || name == "--seed" ||
                       name == "--window";
    if (!known) return fail("unknown option '" + name + "'");
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail("option " + name + " needs a value");
      value = args[++i];
    }
    if (name == "--scene") {
      if (value.empty()) return fail("option --scene needs a scene name");
      options.scene = value;
    } else if (name == "--data-dir") {
      if (value.empty()) return fail("option --data-dir needs a folder");
      options.dataDir = value;
    } else if (name == "--driver-port") {
      std::optional<std::int64_t> port = fmt::ParseInt64(value);
      if (!port || *port < 0 || *port > 65535) return fail("option --driver-port needs a port 0 to 65535, not '" + value + "'");
      options.driverPort = static_cast<std::uint16_t>(*port);
    } else if (name == "--seed") {
      std::optional<std::int64_t> seed = fmt::ParseInt64(value);
      if (!seed || *seed < 0) return fail("option --seed needs a whole number 0 or more, not '" + value + "'");
      options.seed = static_cast<std::uint64_t>(*seed);
    } else if (name == "--window") {
      const auto x = value.find_first_of("xX");
      std::optional<std::int64_t> w = x == std::string::npos ? std::nullopt : fmt::ParseInt64(value.substr(0, x));
      std::optional<std::int64_t> h = x == std::string::npos ? std::nullopt : fmt::ParseInt64(value.substr(x + 1));
      if (!w || !h || *w < MinimumWindowWidth || *h < MinimumWindowHeight || *w > 16384 || *h > 16384) {
        return fail("option --window needs a size WxH from " + std::to_string(MinimumWindowWidth) + "x" +
                    std::to_string(MinimumWindowHeight) + " to 16384x16384, not '" + value + "'");
      }
      options.windowWidth = static_cast<int>(*w);
      options.windowHeight = static_cast<int>(*h);
    }
  }
  return options;
}

}  // namespace corvanta
