/*
 * Builds one CLI11 parser for both the help text and real parsing, so the two cannot list
 * different options. Usage and Parse each bind a fresh options object to a local parser through
 * Describe, then print its help or fill the object.
 */
#include "driver/HeadlessOptions.h"

#include <cmath>

#include "base/NumberFormat.h"
#include "driver/CommandLine.h"

namespace corvanta {

namespace {
void Describe(CLI::App& app, HeadlessOptions& options) {
  app.description(
      "Plays the game without a screen, driven by JSON-line commands on standard input (or on a local TCP port). "
      "End of input ends the game as closing it would.");
  AddProgramOptions(app, options);
  app.add_option("--frame", options.frameSeconds, "frame length of advanceTime and of --realtime (default 1/60)")
      ->type_name("SECONDS")
      ->check(Rule(
          [](const std::string& value) {
            // Text that is no number is refused, and so are 0 and 60.5, while 0.5 and 60 pass.
            const std::optional<double> seconds = fmt::ParseDouble(value);
            return seconds && std::isfinite(*seconds) && *seconds > 0 && *seconds <= 60;
          },
          "seconds more than 0 and at most 60"));
  AddPlainFlag(app, "--realtime", options.realtime, "step frames at their real pace instead of only on advanceTime");
}
}  // namespace

std::string HeadlessOptions::Usage() {
  HeadlessOptions options;
  CLI::App app("", "corvanta_headless");
  Describe(app, options);
  return app.help();
}

std::optional<HeadlessOptions> HeadlessOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  HeadlessOptions options;
  CLI::App app("", "corvanta_headless");
  Describe(app, options);
  // A request for help counts as success too, so the caller must look at options.help.
  if (!ParseCommandLine(app, args, options, error)) return std::nullopt;
  return options;
}

}  // namespace corvanta
