// The headless program: the game without a screen, played through the automation driver on
// standard input/output or on a local TCP port.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "driver/Driver.h"
#include "driver/DriverHost.h"
#include "driver/DriverLineQueue.h"
#include "driver/HeadlessOptions.h"
#include "driver/LocationRecordDriverCommands.h"
#include "driver/PlayerDataDriverCommands.h"
#include "driver/ProgramOptions.h"
#include "driver/StdioDriverTransport.h"
#include "driver/TcpDriverServer.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "platform/DataDirectory.h"
#include "platform/FilePreferences.h"
#include "platform/OnlineServices.h"
#include "platform/Preferences.h"
#include "platform/SaveReport.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScenes.h"
#include "scenes/GameStartup.h"

namespace {

// Set by the signal handler and handed to host.Run by pointer, so a stop request ends in the
// ordinary shutdown at the end of main.
std::atomic<bool> g_stop{false};

// Does nothing but store the flag: a handler may interrupt any code, so saving or printing here
// could deadlock.
void OnStopSignal(int) { g_stop.store(true); }

void InstallSignalHandlers() {
  struct sigaction action {};
  // Zeroed, so sa_flags has no SA_RESTART: a blocking read interrupted by the signal can return
  // with EINTR instead of carrying on.
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that goes away makes writes fail instead of ending the game unsaved.
  std::signal(SIGPIPE, SIG_IGN);
}

// Returns the code it is given, so callers can write `return Fail(...)`: 2 for a bad option or
// scene, 1 for a setup step that failed, SaveReport::FailedExitCode for a lost save.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "corvanta_headless: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corvanta;

  std::string error;
  std::optional<HeadlessOptions> options = HeadlessOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) return Fail(error + " (see --help)", 2);
  if (options->help) {
    std::fputs(HeadlessOptions::Usage().c_str(), stdout);
    return 0;
  }

  std::optional<std::filesystem::path> chosen = DataDirectory::Choose(
      options->dataDir ? std::optional<std::filesystem::path>(*options->dataDir) : std::nullopt,
      DataDirectory::ProcessEnvironment, std::nullopt, &error);
  if (!chosen) return Fail(error, 1);
  std::optional<DataDirectory> dataDirectory = DataDirectory::Open(*chosen, &error);
  if (!dataDirectory) return Fail(error, 1);

  Runtime runtime;
  // Entered before Engine::Current() is asked for, and kept until main returns.
  RuntimeScope scope(runtime);
  Engine& engine = Engine::Current();
  engine.Seed(options->seed);

  DataDirectory::SetCurrent(dataDirectory);
  // Comes after the data directory is open and the engine exists, since it takes the file's path
  // from one and the time from the other's clock.
  SetCurrentPreferences(FilePreferences::Open(*dataDirectory->File(FilePreferences::FileName), engine.GetClock().Now()));

  SceneRegistry& scenes = engine.GetSceneManager().Registry();
  // The game's scenes take their own build indices first; the demo goes after them.
  RegisterGameScenes(scenes);
  RegisterDemoScene(scenes);
  RegisterPlayerDataDriverCommands();
  RegisterLocationRecordDriverCommands();
  // The choice is made against the registry, so both scene registrations have to come first.
  const std::optional<std::string> start = ChooseStartScene(scenes, options->scene, &error);
  if (!start) return Fail(error, 2);
  const std::string& sceneName = *start;

  if (!PrepareGameStart(&error)) return Fail(error, 1);

  Driver driver(engine);
  driver.SetDefaultFrame(options->frameSeconds);
  // Declared before the two transports that are given it, so it is destroyed after them.
  DriverLineQueue queue;
  std::unique_ptr<TcpDriverServer> server;
  std::unique_ptr<StdioDriverTransport> stdio;
  if (options->driverPort) {
    server = std::make_unique<TcpDriverServer>(queue);
    // Listening comes before the scene is loaded, so a port that can't be had ends the program
    // early; the server is started only once the scene is loaded.
    if (!server->Listen(*options->driverPort, &error)) return Fail(error, 1);
  } else {
    stdio = std::make_unique<StdioDriverTransport>(queue);
  }

  InstallSignalHandlers();
  engine.GetSceneManager().LoadScene(sceneName);
  // Carries out the load just asked for, before a transport starts and the host runs.
  engine.GetSceneManager().CarryOutPending();
  CustomDebug::Log("Headless: scene " + sceneName + ", data in " + dataDirectory->Path().string(), LogColor::Grey,
                   LogType_::General);

  if (server) {
    server->Start();
    // Tells the client the port from the server itself, not from the options. The flush matters
    // because stdout is fully buffered on a pipe, and a client waiting for this line would
    // otherwise hang.
    std::printf("{\"listening\":{\"host\":\"127.0.0.1\",\"port\":%u}}\n", static_cast<unsigned>(server->Port()));
    std::fflush(stdout);
  } else {
    stdio->Start();
  }

  DriverHost host(engine, driver, queue);
  int exitCode = 0;
  try {
    host.Run(options->realtime, options->frameSeconds, &g_stop);
  } catch (...) {
    // The game has had its quit notice (and saved); the fault itself ends the program.
    std::fprintf(stderr, "corvanta_headless: fatal error: %s\n", DescribeException(std::current_exception()).c_str());
    // No return here: the transports, cloud calls and engine below are still wound up after a
    // fault.
    exitCode = 1;
  }

  // Input stops first, then cloud calls get up to five seconds, then the engine shuts down. The
  // save report is read after that, so a failure recorded during shutdown still counts.
  if (server) server->Stop();
  if (stdio) stdio->Stop();
  FinishCloudCalls(engine, std::chrono::seconds(5));
  engine.Shutdown();
  // A fatal error takes precedence over a failed save in the exit code.
  if (exitCode != 0) return exitCode;
  // A player whose last save failed has lost progress: say so, and not with success.
  if (SaveReport::LastFailed()) {
    return Fail("the last save failed: " + SaveReport::LastFailure()->message, SaveReport::FailedExitCode);
  }
  return 0;
}
