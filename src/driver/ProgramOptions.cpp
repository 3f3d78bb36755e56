/*
 * Defines the shared command line options, parses arguments into them with CLI11, and picks the
 * scene to start in. AddProgramOptions binds options to fields of the given struct, so that struct
 * must stay in place until ParseCommandLine has filled it. Failures come back as false or an empty
 * result, with a message if the error pointer is not null.
 */
#include "driver/ProgramOptions.h"

#include <algorithm>
#include <cstdint>

#include "base/NumberFormat.h"
#include "driver/CommandLine.h"
#include "engine/SceneRegistry.h"
#include "scenes/DemoScene.h"

namespace corvanta {

namespace {
CLI::Validator NotEmpty(const std::string& what) {
  // CLI11 takes an empty string as acceptance and any other as the error message.
  return CLI::Validator([what](std::string& value) { return value.empty() ? "needs " + what : std::string(); }, "");
}

CLI::Validator WholeNumber(std::int64_t max, const std::string& what) {
  return Rule(
      [max](const std::string& value) {
        // Both ends are included: for the port, 0 and 65535 pass while -1 and 65536 are refused.
        const std::optional<std::int64_t> number = fmt::ParseInt64(value);
        return number && *number >= 0 && *number <= max;
      },
      what);
}
}  // namespace

CLI::Validator Rule(std::function<bool(const std::string&)> accepts, const std::string& what) {
  // The lambda owns its copies of the test and the wording, because the parser runs it after this
  // call has returned.
  return CLI::Validator(
      [accepts = std::move(accepts), what](std::string& value) {
        return accepts(value) ? std::string() : "needs " + what + ", not '" + value + "'";
      },
      "");
}

void AddProgramOptions(CLI::App& app, ProgramOptions& options) {
  app.add_option("--scene", options.scene, "scene to start in (default: the game's first scene)")
      ->type_name("NAME")
      ->check(NotEmpty("a scene name"));
  app.add_option("--data-dir", options.dataDir,
                 "where saves and preferences live (default: $CORVANTA_DATA_DIR, else the per-user data folder)")
      ->type_name("DIR")
      ->check(NotEmpty("a folder"));
  app.add_option("--driver-port", options.driverPort,
                 "serve the automation driver on 127.0.0.1:N (0 picks a free port; the port is printed on standard "
                 "output)")
      ->type_name("N")
      ->check(WholeNumber(65535, "a port 0 to 65535"));
  app.add_option("--seed", options.seed, "seed of the game's random source")
      ->type_name("N")
      ->check(WholeNumber(INT64_MAX, "a whole number 0 or more"));
}

CLI::Option* AddPlainFlag(CLI::App& app, const std::string& name, bool& flag, const std::string& description) {
  // Makes CLI11 refuse a value that contradicts the flag, such as --realtime=false.
  return app.add_flag(name, flag, description)->disable_flag_override();
}

bool ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, ProgramOptions& options, std::string* error) {
  return ParseCommandLine(app, args, options.help, error);
}

bool ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, bool& help, std::string* error) {
  // As the program got them, after its name.
  std::vector<const char*> argv{app.get_name().c_str()};
  // The pointers refer into args and the app's name, so neither may change before parse returns.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  try {
    // CallForHelp and ExtrasError derive from ParseError, so their handlers must come before the
    // general one.
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    // Goes on to return true without a message; callers must test help themselves.
    help = true;
  } catch (const CLI::ExtrasError&) {
    // Told in the order they were given (CLI11 lists them last first).
    std::vector<std::string> extra = app.remaining();
    std::string list;
    int count = 0;
    for (const std::string& arg : args) {
      auto it = std::find(extra.begin(), extra.end(), arg);
      if (it == extra.end()) continue;
      list += (list.empty() ? "" : " ") + arg;
      // Each match is used up, so an argument left over twice is listed twice. With extra holding
      // b, a and args giving a first, the list reads "a b".
      extra.erase(it);
      ++count;
    }
    if (error) *error = (count == 1 ? "The following argument was not expected: " : "The following arguments were not expected: ") + list;
    return false;
  } catch (const CLI::ParseError& bad) {
    if (error) *error = bad.what();
    return false;
  }
  return true;
}

std::optional<std::string> ChooseStartScene(const SceneRegistry& registry, const std::optional<std::string>& asked,
                                            std::string* error) {
  std::string name;
  if (asked) {
    name = *asked;
  } else if (const SceneRegistry::Entry* first = registry.Find(0)) {
    name = first->name;
  } else {
    name = std::string(DemoSceneName);
  }
  // Default names are checked as well: if the demo scene is not registered, falling back to it is
  // still an error.
  if (registry.Find(name) != nullptr) return name;
  std::string known;
  for (const auto* entry : registry.Entries()) known += (known.empty() ? "" : ", ") + entry->name;
  if (error) *error = "unknown scene '" + name + "' (scenes: " + known + ")";
  return std::nullopt;
}

}  // namespace corvanta
