#pragma once
// The programs' command lines, read with CLI11: "--name value" or "--name=value"; a bad line is
// refused with a message naming the option. Only the programs' option readers include this.

#include <functional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "driver/ProgramOptions.h"

namespace corvanta {

// The options of ProgramOptions, on a program's own command line.
void AddProgramOptions(CLI::App& app, ProgramOptions& options);
// A check of an option's value: `accepts` says whether a value will do; one that does not is
// refused with "needs <what>, not '<value>'".
CLI::Validator Rule(std::function<bool(const std::string&)> accepts, const std::string& what);
// A flag that takes no value ("--mute", never "--mute=1").
CLI::Option* AddPlainFlag(CLI::App& app, const std::string& name, bool& flag, const std::string& description);
// Reads `args` (the program name left out). False with the reason on a bad line; a request for
// help sets options.help and stops reading.
bool ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, ProgramOptions& options, std::string* error);
// The same for a program without the shared options: a request for help sets `help`.
bool ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, bool& help, std::string* error);

}  // namespace corvanta
