// The balance lab: the real game played fast on the virtual clock by strategies, each run in a
// process of its own, with the milestone table, the waits, the curves and the pacing checks
// written to an output folder.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/BalanceChecks.h"
#include "balance/LabOptions.h"
#include "balance/LabRun.h"
#include "balance/MilestoneTable.h"
#include "balance/RunLogJson.h"

#ifndef CORVANTA_TOOLS_DIR
// The fallback is relative, so the default plot script is then looked for from the working
// directory.
#define CORVANTA_TOOLS_DIR "tools"
#endif

// POSIX leaves this declaration to the program; it is passed on so that the Python child gets the
// lab's own environment.
extern char** environ;

namespace {

using namespace corvanta;

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file) {
    std::fprintf(stderr, "corvanta_lab: %s could not be written\n", path.string().c_str());
    return false;
  }
  return true;
}

// Seed, span and frame length are read from the first run alone, which holds for a whole set
// because Requests gives each run the same options. Without runs only the assets are named.
std::string Header(const std::string& assets, const std::vector<RunLog>& runs) {
  std::string out = "assets " + assets;
  if (!runs.empty()) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "; seed %llu; %s of game time a run; frames of %g s",
                  static_cast<unsigned long long>(runs.front().seed), FormatGameTime(runs.front().span).c_str(),
                  runs.front().frameSeconds);
    out += buffer;
    if (runs.front().spendsGems) out += "; unlock timers skipped with hard cash";
  }
  return out + "\n";
}

// The tables, the CSV data and each run's log of one set of runs, in `folder`.
bool WriteRuns(const std::filesystem::path& folder, const std::string& assets, const std::vector<RunLog>& runs,
               std::string* table) {
  // The error code form doesn't throw; a folder that could not be made shows up as a failed
  // WriteFile below.
  std::error_code ec;
  std::filesystem::create_directories(folder / "runs", ec);
  *table = Header(assets, runs) + "\n" + MilestoneTable(runs) + "\n" + WaitsTable(runs);
  // The chain stops at the first file that fails, leaving the later ones unwritten.
  bool ok = WriteFile(folder / "table.txt", *table) && WriteFile(folder / "milestones.csv", MilestonesCsv(runs)) &&
            WriteFile(folder / "samples.csv", SamplesCsv(runs)) && WriteFile(folder / "waits.csv", WaitsCsv(runs));
  // The write stands left of `&& ok`, so each run's log is still tried after an earlier failure.
  // The file is named by strategy, so strategies in a set need distinct names.
  for (const RunLog& run : runs) ok = WriteFile(folder / "runs" / (run.strategy + ".json"), RunLogToJson(run).dump(1)) && ok;
  return ok;
}

// python3 SCRIPT ARGS...; false when it could not run or failed.
bool RunPlotScript(const std::vector<std::string>& args) {
  // Holds pointers into the strings of `all`, so that vector must be complete before they are
  // taken: a later insert could move the strings. The list must end in a null pointer.
  std::vector<char*> argv;
  std::vector<std::string> all{"python3"};
  all.insert(all.end(), args.begin(), args.end());
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Debian's own interpreter, where its matplotlib lives, before whatever python3 the PATH finds.
  std::error_code ec;
  const char* python = std::filesystem::exists("/usr/bin/python3", ec) ? "/usr/bin/python3" : "python3";
  pid_t pid = 0;
  // The PATH is searched only for a name without a slash. The call returns an error number rather
  // than setting errno, so anything but 0 means no child to wait for.
  if (posix_spawnp(&pid, python, nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  // A script killed by a signal has no exit status and counts as failed, like one that exits with
  // a code other than 0.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One request per strategy, in the order of the options; main relies on that order to split the
// logs by folder again.
std::vector<RunRequest> Requests(const LabOptions& options, const std::string& assets) {
  std::vector<RunRequest> requests;
  for (const std::string& strategy : options.strategies)
    requests.push_back({strategy, assets, options.seed, options.span, options.frameSeconds, options.settings, options.until,
                        options.trace, options.gameLog});
  return requests;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<LabOptions> parsed = LabOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!parsed) {
    std::fprintf(stderr, "corvanta_lab: %s (see --help)\n", error.c_str());
    return 2;
  }
  if (parsed->help) {
    std::fputs(LabOptions::Usage().c_str(), stdout);
    return 0;
  }
  const LabOptions& options = *parsed;
  const std::filesystem::path out = options.out;
  const std::string script = options.plotScript.empty() ? std::string(CORVANTA_TOOLS_DIR) + "/lab_curves.py" : options.plotScript;
  // Either the folders to compare or the single assets folder. The comparison below uses the first
  // two entries, so it needs two.
  std::vector<std::string> folders = options.compare;
  if (folders.empty()) folders.push_back(options.assets);
  // Made absolute and tidied, so "x/../assets" run from /work becomes "/work/assets" in requests
  // and headers alike.
  for (std::string& folder : folders) folder = std::filesystem::absolute(folder).lexically_normal().string();
  const int runCount = static_cast<int>(folders.size() * options.strategies.size());
  // Without a given number, one job per run up to the processors online: 2 folders with 3
  // strategies make 6 runs, so 4 jobs on 4 processors and 6 on 16. The lower bound of 1 also
  // covers sysconf returning -1.
  const int jobs = options.jobs > 0 ? options.jobs : std::max(1, std::min(runCount, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN))));

  std::vector<RunRequest> requests;
  for (const std::string& folder : folders) {
    std::vector<RunRequest> more = Requests(options, folder);
    requests.insert(requests.end(), more.begin(), more.end());
  }
  std::vector<RunLog> logs;
  try {
    // An exception here ends the lab before any output folder is made.
    logs = PlayRuns(requests, jobs);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "corvanta_lab: %s\n", failure.what());
    return 1;
  }

  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  bool written = true;
  std::vector<std::vector<RunLog>> sets;
  for (std::size_t f = 0; f < folders.size(); ++f) {
    // Cuts the flat list into one set per folder, which needs the logs in request order: with 3
    // strategies, folder 0 gets logs 0 to 2 and folder 1 gets 3 to 5.
    const auto first = logs.begin() + static_cast<std::ptrdiff_t>(f * options.strategies.size());
    sets.emplace_back(first, first + static_cast<std::ptrdiff_t>(options.strategies.size()));
  }
  std::string report;
  bool curvesDrawn = true;
  if (folders.size() == 1) {
    // WriteRuns comes before `&& written` so that it runs whatever happened earlier; the same
    // order below lets B be written even when A failed.
    written = WriteRuns(out, folders[0], sets[0], &report) && written;
    if (options.curves && !RunPlotScript({script, out.string()})) curvesDrawn = false;
  } else {
    std::string a, b;
    written = WriteRuns(out / "A", folders[0], sets[0], &a) && written;
    written = WriteRuns(out / "B", folders[1], sets[1], &b) && written;
    // The report holds both headers and the comparison; the full tables go to table.txt in A and
    // B.
    report = "A: " + Header(folders[0], sets[0]) + "B: " + Header(folders[1], sets[1]) + "\n" + CompareTable(sets[0], sets[1]);
    written = WriteFile(out / "compare.txt", report) && written;
    if (options.curves && !RunPlotScript({script, (out / "A").string(), (out / "B").string(), "--out", out.string()}))
      curvesDrawn = false;
  }
  if (!options.quiet) {
    std::fputs(report.c_str(), stdout);
    std::printf("\nwritten to %s%s\n", out.string().c_str(),
                options.curves && curvesDrawn ? " (tables, data, curves.png and curves.svg)" : " (tables and data)");
  }
  if (!curvesDrawn)
    std::fprintf(stderr, "corvanta_lab: the curves were not drawn (%s needs python3 with matplotlib)\n", script.c_str());

  // Curves that could not be drawn fail the lab only when they are required; otherwise the note on
  // stderr is all.
  int code = written && (curvesDrawn || !options.curvesRequired) ? 0 : 1;
  if (options.check) {
    std::vector<std::string> skipped;
    std::vector<std::string> problems;
    for (const auto& set : sets) {
      // Each folder's set is checked on its own, against the default limits, while `skipped` is
      // shared so the same note isn't listed twice.
      std::vector<std::string> found = CheckBalance(set, BalanceLimits{}, &skipped);
      problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const std::string& s : skipped) std::fprintf(stderr, "balance: not checked: %s\n", s.c_str());
    for (const std::string& p : problems) std::fprintf(stderr, "balance: %s\n", p.c_str());
    // A problem in either set gives exit code 1, and is printed even when quiet. Skipped checks
    // are named but leave the code alone.
    if (!problems.empty()) code = 1;
    else if (!options.quiet) std::fputs("balance: every check passed\n", stdout);
  }
  return code;
}
