/*
 * Turns the command line into a LabOptions with the help of CLI11. Most options are bound straight
 * to the fields of a local object, which the library fills during the parse; the span and the
 * no-curves flag land in local variables first and are converted afterwards. Whatever stops the
 * program early leaves through nullopt with the exit code set, so a returned object has passed the
 * checks declared here.
 */
#include "lab/LabOptions.h"

#include <cmath>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace corvanta {

// The last character picks the unit and the rest must be a number: "36h" gives 36 * 3600 = 129600
// seconds, "1.5h" gives 5400, and a plain "600" stays 600.
std::optional<double> ParseSpan(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double unit = 1;
  std::string number = text;
  switch (text.back()) {
    case 'd': unit = 86400; break;
    case 'h': unit = 3600; break;
    case 'm': unit = 60; break;
    case 's': unit = 1; break;
    // Zero marks "no unit letter" here: the last character then stays in the number and the unit
    // goes back to 1 below.
    default: unit = 0; break;
  }
  if (unit != 0) number.pop_back();
  else unit = 1;
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // strtod stops quietly at the first character it cannot use, so `end` must have reached the end
  // of the text: "14dd" leaves "14d" and is refused. A lone "h" leaves nothing to read, and the
  // finite test is needed because strtod also accepts "inf" and "nan".
  if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value * unit;
}

std::optional<LabOptions> LabOptions::Parse(int argc, const char* const* argv, int* exitCode) {
  LabOptions options;
  CLI::App app{
      "Plays the game fast on the virtual clock with strategies making a player's decisions, and writes the\n"
      "milestone table, the waits and the curves of each run to the output folder."};
  std::string names;
  for (const std::string& name : Strategy::Names()) names += (names.empty() ? "" : ", ") + name;
  app.add_option("--strategy", options.strategies, "a strategy to play (" + names + "); repeat for several; default all")
      ->check(CLI::IsMember(Strategy::Names()));
  // Kept as text because CLI11 only stores it; ParseSpan reads the unit after the parse.
  std::string span = "14d";
  app.add_option("--span", span, "game time each run plays: 14d, 36h, 90m, 600s or seconds")->capture_default_str();
  // capture_default_str puts the variable's present value into the help, so a default changed in
  // LabOptions shows there by itself.
  app.add_option("--frame", options.frameSeconds, "seconds of game time per frame")
      ->capture_default_str()
      ->check(CLI::Range(0.001, 1.0));
  app.add_option("--seed", options.seed, "seed of every run's random source")->capture_default_str();
  app.add_option("--assets", options.assets, "design data folder to play (default: the game's assets)")->check(CLI::ExistingDirectory);
  // Takes exactly two folders. excludes() looks the other option up by name, so "--assets" has to
  // be registered before this; the same holds for "--no-curves" and "--curves" below.
  app.add_option("--compare", options.compare, "two design data folders: the same strategies on both, compared")
      ->expected(2)
      ->check(CLI::ExistingDirectory)
      ->excludes("--assets");
  app.add_option("--out", options.out, "folder for the tables, data and curves")->capture_default_str();
  app.add_option("--jobs", options.jobs, "runs played at once (default: one per core)")->check(CLI::Range(1, 256));
  app.add_option("--until", options.until,
                 "end each run early at this milestone (a key of milestones.csv: location1, L0.P0.line10, L0.prestige1)");
  app.add_flag("--check", options.check, "check the pacing on the results; exit code 1 on a problem");
  bool noCurves = false;
  app.add_flag("--no-curves", noCurves, "write no pictures (they need python3 with matplotlib)");
  app.add_flag("--curves", options.curvesRequired, "the pictures must be drawn: exit code 1 when they cannot be")
      ->excludes("--no-curves");
  app.add_option("--plot-script", options.plotScript, "the plotting script (default: tools/lab_curves.py of the sources)");
  app.add_option("--taps-per-second", options.settings.tapsPerSecond, "the tapping player's pace")
      ->capture_default_str()
      ->check(CLI::Range(0.1, 20.0));
  app.add_option("--visits-per-day", options.settings.visitsPerDay, "the idle player's check-ins a day")
      ->capture_default_str()
      ->check(CLI::Range(1, 48));
  app.add_option("--visit-minutes", options.settings.visitMinutes, "how long each check-in lasts")
      ->capture_default_str()
      ->check(CLI::Range(0.5, 600.0));
  app.add_flag("--quiet", options.quiet, "print nothing but problems");
  app.add_flag("--trace", options.trace, "every purchase and every move the game refused, as it happens (standard error)");
  app.add_flag("--game-log", options.gameLog, "the game's own log on standard error");
  // CLI11 throws for a help request as well as for a bad option; app.exit prints the text and
  // gives 0 for help and a nonzero code for an error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    *exitCode = app.exit(error);
    return std::nullopt;
  }
  const std::optional<double> parsed = ParseSpan(span);
  if (!parsed) {
    std::fprintf(stderr, "corvanta_lab: --span: \"%s\" is not a span such as 14d, 36h, 90m or 600s\n", span.c_str());
    *exitCode = 2;
    return std::nullopt;
  }
  options.span = *parsed;
  options.curves = !noCurves;
  // An empty list means the option was not given; the names are filled in here so that code using
  // the options gets the strategies themselves.
  if (options.strategies.empty()) options.strategies = Strategy::Names();
  return options;
}

}  // namespace corvanta
