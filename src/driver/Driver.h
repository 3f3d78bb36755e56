#pragma once
// The automation driver of one game: the built-in commands that read and drive the engine, plus
// the commands systems register on the game's DriverCommandRegistry. Commands run on the main
// thread between frames; while driven, the game advances only through advanceTime.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/DriverDispatcher.h"
#include "driverapi/DriverCommandRegistry.h"
#include "driverapi/DriverRequest.h"

namespace corvanta {

class Engine;
class SceneObject;

class Driver {
 public:
  static constexpr double DefaultFrameSeconds = 1.0 / 60.0;
  // The work of one advanceTime is bounded: the work of a frame grows with the time it covers (timers
  // catch up one period at a time), and the driver serves nothing else while it runs. The clock and
  // the game time (seconds x time scale) may each move at most MaxAdvanceSeconds in one command and
  // MaxFrameSeconds in one frame, in at most MaxFramesPerAdvance frames.
  static constexpr double MaxAdvanceSeconds = 31 * 86400.0;
  static constexpr double MaxFrameSeconds = 3600;
  static constexpr double MaxFramesPerAdvance = 1e6;
  static constexpr int MaxTapCount = 1000;
  static constexpr int MaxTypedBytes = 4096;
  static constexpr double MaxNetworkWaitSeconds = 60;

  // Built in the runtime of `engine`; the game's registry is the current runtime's.
  explicit Driver(Engine& engine);
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  std::string HandleLine(std::string_view line) const { return dispatcher_.HandleLine(line); }
  DriverJson Handle(std::string_view line) const { return dispatcher_.Handle(line); }

  // appEvent quit was served: the program should end after sending the reply.
  bool QuitRequested() const { return quitRequested_; }
  // advanceTime's frame length when the request gives none.
  double DefaultFrame() const { return defaultFrame_; }
  void SetDefaultFrame(double seconds);
  // A stop request (a signal) that advanceTime reads between frames: once raised, the command runs
  // no further frame and replies at once, so the program can end the game the normal way.
  void SetStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

  Engine& GetEngine() const { return engine_; }
  const DriverCommandRegistry& BuiltInCommands() const { return builtIns_; }

  // The objects a path finds (active ones only unless asked), in tree order. Throws invalidPath.
  std::vector<SceneObject*> FindObjects(std::string_view path, bool includeInactive) const;
  // The object a request names by "id" or by "path" (its first match). Throws objectNotFound or
  // invalidCommand.
  SceneObject& ResolveObject(const DriverRequest& request) const;

 private:
  void RegisterObjectCommands();
  void RegisterInputCommands();
  void RegisterTimeCommands();
  void RegisterStateCommands();
  void RegisterNetworkCommands();
  template <typename F>
  void Add(const char* name, F method) {
    builtIns_.Register(name, [this, method](const DriverRequest& request) { return (this->*method)(request); });
  }

  DriverJson FindObjectCommand(const DriverRequest& request);
  DriverJson FindObjectsCommand(const DriverRequest& request);
  DriverJson GetTreeCommand(const DriverRequest& request);
  DriverJson GetTextCommand(const DriverRequest& request);
  DriverJson GetPropertyCommand(const DriverRequest& request);
  DriverJson TapElementCommand(const DriverRequest& request);
  DriverJson TapCoordinatesCommand(const DriverRequest& request);
  DriverJson PointerDownCommand(const DriverRequest& request);
  DriverJson PointerMoveCommand(const DriverRequest& request);
  DriverJson PointerUpCommand(const DriverRequest& request);
  DriverJson PressKeyCommand(const DriverRequest& request);
  DriverJson TypeTextCommand(const DriverRequest& request);
  DriverJson WaitForNetworkCommand(const DriverRequest& request);
  DriverJson GetTimeScaleCommand(const DriverRequest& request);
  DriverJson SetTimeScaleCommand(const DriverRequest& request);
  DriverJson AdvanceTimeCommand(const DriverRequest& request);
  DriverJson GetClockCommand(const DriverRequest& request);
  DriverJson SetClockCommand(const DriverRequest& request);
  DriverJson AppEventCommand(const DriverRequest& request);
  DriverJson LoadSceneCommand(const DriverRequest& request);
  DriverJson GetPrefsCommand(const DriverRequest& request);
  DriverJson SetPrefsCommand(const DriverRequest& request);
  DriverJson DeletePrefsCommand(const DriverRequest& request);
  DriverJson GetLogCommand(const DriverRequest& request);
  DriverJson GetScreenshotCommand(const DriverRequest& request);

  DriverJson Pointer(const DriverRequest& request, int type);

  Engine& engine_;
  DriverCommandRegistry builtIns_;
  DriverDispatcher dispatcher_;
  double defaultFrame_ = DefaultFrameSeconds;
  const std::atomic<bool>* stop_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace corvanta
