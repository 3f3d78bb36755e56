/*
 * PlayRun builds a strategy, a game and a player, lets the strategy play, and returns the log they
 * filled. PlayRuns forks a child for each request; the child calls PlayRun and hands its log back
 * as a JSON file in a temporary folder, because memory written after a fork does not reach the
 * parent. The parent keeps at most `jobs` children running, waits for them, and then reads the
 * files by request index, so the order in which runs finish does not matter.
 */
#include "balance/LabRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/BaseStats.h"
#include "core/DesignData.h"
#include "balance/LabGame.h"
#include "balance/LabPlayer.h"
#include "balance/RunLogJson.h"

namespace corvanta {

namespace {

// Processor time of the whole process, so time spent waiting for a core is not counted.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Describe(const RunRequest& r) { return r.strategy + " on " + r.assets.string(); }

}  // namespace

RunLog PlayRun(const RunRequest& request) {
  // Made before the game, so an unknown name fails without starting one.
  std::unique_ptr<Strategy> strategy = Strategy::Make(request.strategy, request.settings);
  if (!strategy) throw std::runtime_error("no strategy named \"" + request.strategy + "\"");
  const double cpuStart = CpuSeconds();
  RunLog log;
  log.strategy = strategy->Name();
  log.assets = request.assets.string();
  log.span = request.span;
  log.frameSeconds = request.frameSeconds;
  log.seed = request.seed;
  log.spendsGems = request.settings.spendGems;
  {
    // This block ends the player and the game before the processor time is read, so their teardown
    // is counted too.
    LabGame game({request.assets, request.seed, request.frameSeconds, request.gameLog});
    const auto& lines = DesignData::Current().Location(0).lines;
    log.lineCount = static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].blockTime <= 0) continue;
      if (log.blockedLines.empty()) log.firstTimer = lines[i].blockTime;
      log.blockedLines.push_back(static_cast<int>(i) + 1);
    }
    LabPlayer player(game, log);
    player.SetTrace(request.trace);
    player.SetUntil(request.until);
    player.SetSpendGems(request.settings.spendGems);
    strategy->Run(player, request.span);
    log.ended = player.Now();
    log.taps = player.GetFinger().Taps();
  }
  log.cpuSeconds = CpuSeconds() - cpuStart;
  return log;
}

std::vector<RunLog> PlayRuns(const std::vector<RunRequest>& requests, int jobs) {
  if (jobs < 1) jobs = 1;
  // Each child writes its log to a file of its own and ends; the parent reads them back in order.
  char pattern[] = "/tmp/corvanta-lab-runs-XXXXXX";
  // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable array.
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("no folder for the runs' logs could be made");
  const std::filesystem::path folder = pattern;
  auto fileOf = [&](std::size_t i) { return folder / ("run" + std::to_string(i) + ".json"); };
  std::map<pid_t, std::size_t> running;
  std::vector<std::string> failures;
  std::size_t next = 0;
  // Text still buffered here would be copied into each child and printed again by its own flush.
  std::fflush(nullptr);
  while (next < requests.size() || !running.empty()) {
    while (next < requests.size() && static_cast<int>(running.size()) < jobs) {
      const pid_t pid = ::fork();
      if (pid < 0) throw std::runtime_error("a run could not be started: " + std::string(std::strerror(errno)));
      if (pid == 0) {
        int code = 0;
        try {
          const RunLog log = PlayRun(requests[next]);
          // The unnamed stream closes at the end of this statement, so the file is complete before
          // the child exits.
          std::ofstream(fileOf(next)) << RunLogToJson(log).dump();
        } catch (const std::exception& failure) {
          std::fprintf(stderr, "corvanta_lab: %s: %s\n", Describe(requests[next]).c_str(), failure.what());
          code = 1;
        }
        // _exit skips the usual flushing of stdio buffers, so it is done by hand.
        std::fflush(nullptr);
        ::_exit(code);
      }
      running[pid] = next++;
    }
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) {
      if (errno == EINTR) continue;
      break;
    }
    auto it = running.find(done);
    if (it == running.end()) continue;
    // A child killed by a signal counts as failed, like one with a non-zero code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures.push_back(Describe(requests[it->second]));
    running.erase(it);
  }
  std::vector<RunLog> logs;
  for (std::size_t i = 0; i < requests.size() && failures.empty(); ++i) {
    std::ifstream file(fileOf(i));
    // With exceptions off, a missing or cut file becomes a named failure, and the folder is still
    // removed below.
    nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    if (json.is_discarded()) {
      failures.push_back(Describe(requests[i]));
      break;
    }
    logs.push_back(RunLogFromJson(json));
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (!failures.empty()) {
    std::string names;
    for (const std::string& f : failures) names += (names.empty() ? "" : ", ") + f;
    throw std::runtime_error("runs failed: " + names);
  }
  return logs;
}

}  // namespace corvanta
