#include "driver/HeadlessOptions.h"

#include <cmath>

#include "base/NumberFormat.h"

namespace corvanta {

const char* HeadlessOptions::Usage() {
  return "Usage: corvanta_headless [options]\n"
         "Plays the game without a screen, driven by JSON-line commands on standard input\n"
         "(or on a local TCP port). End of input ends the game as closing it would.\n"
         "\n"
         "  --scene NAME        scene to start in (default: the game's first scene)\n"
         "  --data-dir DIR      where saves and preferences live (default: $CORVANTA_DATA_DIR,\n"
         "                      else $XDG_DATA_HOME/corvanta, else ~/.local/share/corvanta)\n"
         "  --driver-port N     serve the driver on 127.0.0.1:N instead of standard input\n"
         "                      (0 picks a free port; the port is printed on standard output)\n"
         "  --seed N            seed of the game's random source\n"
         "  --frame SECONDS     frame length of advanceTime and of --realtime (default 1/60)\n"
         "  --realtime          step frames at their real pace instead of only on advanceTime\n"
         "  --help              this text\n";
}

std::optional<HeadlessOptions> HeadlessOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  HeadlessOptions options;
  auto fail = [&](const std::string& message) -> std::optional<HeadlessOptions> {
    if (error) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) != 0) return fail("unexpected argument '" + name + "'");
    if (auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    const bool flag = name == "--help" || name == "-h" || name == "--realtime";
    if (flag) {
      if (inlineValue) return fail("option " + name + " takes no value");
      if (name == "--realtime") options.realtime = true;
      else options.help = true;
      continue;
    }
    const bool known = name == "--scene" || name == "--data-dir" || name == "--driver-port" || name == "--seed" ||
                       name == "--frame";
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
    } else if (name == "--frame") {
      std::optional<double> frame = fmt::ParseDouble(value);
      if (!frame || !std::isfinite(*frame) || *frame <= 0 || *frame > 60) {
        return fail("option --frame needs seconds more than 0 and at most 60, not '" + value + "'");
      }
      options.frameSeconds = *frame;
    }
  }
  return options;
}

}  // namespace corvanta
