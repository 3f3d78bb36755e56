/*
 * Turns the lab's command line into a LabOptions value, or gives none when something is refused.
 * Describe registers the options with their help texts and checks, and both Usage and Parse call
 * it, so the help can't drift from what is accepted. Values go straight into the options, except
 * the span and the negative curves flag, which pass through local variables that Parse converts
 * afterwards. Parse then fills the defaults that depend on what was left out.
 */
#include "balance/LabOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "base/NumberFormat.h"
#include "core/DesignData.h"
#include "driver/CommandLine.h"

namespace corvanta {

namespace {

// Both bounds count as allowed, and text that does not parse or is not finite fails.
CLI::Validator NumberWithin(double low, double high, const std::string& what) {
  return Rule(
      [low, high](const std::string& value) {
        const std::optional<double> number = fmt::ParseDouble(value);
        return number && std::isfinite(*number) && *number >= low && *number <= high;
      },
      what);
}

CLI::Validator WholeWithin(std::int64_t low, std::int64_t high, const std::string& what) {
  return Rule(
      [low, high](const std::string& value) {
        const std::optional<std::int64_t> number = fmt::ParseInt64(value);
        return number && *number >= low && *number <= high;
      },
      what);
}

// With the error code overload, a path that can't be examined counts as no folder instead of
// throwing.
CLI::Validator Folder() {
  return Rule(
      [](const std::string& value) {
        std::error_code ec;
        return !value.empty() && std::filesystem::is_directory(value, ec);
      },
      "an existing folder");
}

// The registrations keep references to `options`, `span` and `noCurves`, so all three must still
// exist when `app` parses.
void Describe(CLI::App& app, LabOptions& options, std::string& span, bool& noCurves) {
  app.description(
      "Plays the game fast on the virtual clock with strategies making a player's decisions, and writes the "
      "milestone table, the waits and the curves of each run to the output folder.");
  std::string names;
  for (const std::string& name : Strategy::Names()) names += (names.empty() ? "" : ", ") + name;
  app.add_option("--strategy", options.strategies, "a strategy to play (" + names + "); repeat for several; default all")
      ->type_name("NAME")
      ->check(Rule(
          [](const std::string& value) {
            const auto& known = Strategy::Names();
            return std::find(known.begin(), known.end(), value) != known.end();
          },
          "one of " + names));
  // Stays text here; the check only proves that ParseSpan can read it, which Parse relies on
  // later.
  app.add_option("--span", span, "game time each run plays: 14d, 36h, 90m, 600s or seconds (default 14d)")
      ->type_name("SPAN")
      ->check(Rule([](const std::string& value) { return ParseSpan(value).has_value(); }, "a span such as 14d, 36h, 90m or 600s"));
  app.add_option("--frame", options.frameSeconds, "seconds of game time per frame (default 0.1)")
      ->type_name("SECONDS")
      ->check(NumberWithin(0.001, 1.0, "seconds from 0.001 to 1"));
  // Text that can't be parsed becomes -1 and so fails the same test as a negative number.
  app.add_option("--seed", options.seed, "seed of every run's random source (default 1)")
      ->type_name("N")
      ->check(Rule([](const std::string& value) { return fmt::ParseInt64(value).value_or(-1) >= 0; },
                   "a whole number 0 or more"));
  app.add_option("--assets", options.assets, "design data folder to play (default: the game's assets)")
      ->type_name("DIR")
      ->check(Folder());
  // Takes exactly two folders, and the folder check applies to each. It can't be combined with
  // --assets, since both choose the design data.
  app.add_option("--compare", options.compare, "two design data folders: the same strategies on both, compared")
      ->type_name("DIR DIR")
      ->expected(2)
      ->check(Folder())
      ->excludes("--assets");
  app.add_option("--out", options.out, "folder for the tables, data and curves (default lab-out)")->type_name("DIR");
  app.add_option("--jobs", options.jobs, "runs played at once (default: one per core)")
      ->type_name("N")
      ->check(WholeWithin(1, 256, "a whole number of runs from 1 to 256"));
  app.add_option("--until", options.until,
                 "end each run early at this milestone (a key of milestones.csv: location1, L0.P0.line10, L0.prestige1)")
      ->type_name("KEY");
  AddPlainFlag(app, "--check", options.check, "check the pacing on the results; exit code 1 on a problem");
  AddPlainFlag(app, "--no-curves", noCurves, "write no pictures (they need python3 with matplotlib)");
  AddPlainFlag(app, "--curves", options.curvesRequired, "the pictures must be drawn: exit code 1 when they cannot be")
      ->excludes("--no-curves");
  app.add_option("--plot-script", options.plotScript, "the plotting script (default: tools/lab_curves.py of the sources)")
      ->type_name("FILE");
  app.add_option("--taps-per-second", options.settings.tapsPerSecond, "the tapping player's pace (default 4)")
      ->type_name("N")
      ->check(NumberWithin(0.1, 20, "taps a second from 0.1 to 20"));
  app.add_option("--visits-per-day", options.settings.visitsPerDay, "the idle player's check-ins a day (default 4)")
      ->type_name("N")
      ->check(WholeWithin(1, 48, "a whole number of visits from 1 to 48"));
  app.add_option("--visit-minutes", options.settings.visitMinutes, "how long each check-in lasts (default 5)")
      ->type_name("MINUTES")
      ->check(NumberWithin(0.5, 600, "minutes from 0.5 to 600"));
  AddPlainFlag(app, "--spend-gems", options.settings.spendGems,
               "every player skips a line's unlock timer with the hard cash it holds (default: hard cash is kept)");
  AddPlainFlag(app, "--quiet", options.quiet, "print nothing but problems");
  AddPlainFlag(app, "--trace", options.trace, "every purchase and every move the game refused, as it happens (standard error)");
  AddPlainFlag(app, "--game-log", options.gameLog, "the game's own log on standard error");
}

}  // namespace

// Reads a positive number with an optional unit letter: "36h" gives 36 * 3600 = 129600 seconds,
// and "90" without a letter gives 90. Empty text, zero, negative and non-finite values give no
// result.
std::optional<double> ParseSpan(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double unit = 1;
  std::string number = text;
  switch (text.back()) {
    case 'd': unit = 86400; break;
    case 'h': unit = 3600; break;
    case 'm': unit = 60; break;
    case 's': unit = 1; break;
    // Zero marks a missing unit letter, so the last character is kept as part of the number.
    default: unit = 0; break;
  }
  if (unit != 0) number.pop_back();
  else unit = 1;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // The whole remaining text must be consumed, which refuses "5x" and "1h30m"; a lone "h" leaves
  // nothing to read and is refused too.
  if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value * unit;
}

// Binds a scratch set of options, as the help text needs the registrations but none of the values.
std::string LabOptions::Usage() {
  LabOptions options;
  std::string span;
  bool noCurves = false;
  CLI::App app("", "corvanta_lab");
  Describe(app, options, span, noCurves);
  return app.help();
}

std::optional<LabOptions> LabOptions::Parse(const std::vector<std::string>& args, std::string* error) {
  LabOptions options;
  std::string span = "14d";
  bool noCurves = false;
  CLI::App app("", "corvanta_lab");
  Describe(app, options, span, noCurves);
  if (!ParseCommandLine(app, args, options.help, error)) return std::nullopt;
  // Dereferenced without a test: the text is either the default, 14 * 86400 = 1209600 seconds, or
  // one that passed the option's check.
  options.span = *ParseSpan(span);
  options.curves = !noCurves;
  if (options.strategies.empty()) options.strategies = Strategy::Names();
  // A comparison brings its own two folders, so `assets` stays empty then.
  if (options.assets.empty() && options.compare.empty()) options.assets = DesignData::DefaultAssetDirectory().string();
  return options;
}

}  // namespace corvanta
