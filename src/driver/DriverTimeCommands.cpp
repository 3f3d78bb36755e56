// Time, the clock, application notices and scene loads.

#include <algorithm>
#include <cmath>
#include <string>

#include "base/DateTime.h"
#include "base/NumberFormat.h"
#include "driver/Driver.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/VirtualClock.h"
#include "platform/SaveReport.h"

namespace corvanta {

namespace {

// The common reply of getClock, setClock and advanceTime, read after the command has done its
// work.
DriverJson ClockState(Engine& engine) {
  const Clock& clock = engine.GetClock();
  DriverJson out = DriverJson::object();
  out["now"] = clock.Now().ToString();
  out["utcNow"] = clock.UtcNow().ToString();
  out["time"] = clock.Time();
  out["unscaledTime"] = clock.UnscaledTime();
  out["frameCount"] = clock.FrameCount();
  out["timeScale"] = clock.TimeScale();
  return out;
}

DriverJson SceneState(Engine& engine) {
  SceneManager& scenes = engine.GetSceneManager();
  DriverJson loaded = DriverJson::array();
  for (Scene* scene : scenes.LoadedScenes()) loaded.push_back(scene->Name());
  Scene* active = scenes.GetActiveScene();
  return DriverJson{{"activeScene", active ? DriverJson(active->Name()) : DriverJson(nullptr)},
                    {"loadedScenes", std::move(loaded)}};
}

}  // namespace

void Driver::RegisterTimeCommands() {
  Add("getTimeScale", &Driver::GetTimeScaleCommand);
  Add("setTimeScale", &Driver::SetTimeScaleCommand);
  Add("advanceTime", &Driver::AdvanceTimeCommand);
  Add("getClock", &Driver::GetClockCommand);
  Add("setClock", &Driver::SetClockCommand);
  Add("appEvent", &Driver::AppEventCommand);
  Add("loadScene", &Driver::LoadSceneCommand);
}

DriverJson Driver::GetTimeScaleCommand(const DriverRequest&) { return engine_.GetClock().TimeScale(); }

DriverJson Driver::SetTimeScaleCommand(const DriverRequest& request) {
  const double scale = request.RequireNumber("timeScale");
  // Written as a negated comparison so that NaN, for which `>=` is false, is refused too. The
  // bounds are tested before the narrowing to float, and the clock is touched only when they hold;
  // it may still refuse the value itself.
  if (!(scale >= 0) || scale > 1e6 || !engine_.GetClock().SetTimeScale(static_cast<float>(scale))) {
    DriverRequest::Fail("timeScale", "must be 0 or more (and at most 1000000)");
  }
  // Read back from the clock, since the requested double was narrowed to float on the way in.
  return engine_.GetClock().TimeScale();
}

// Checks the length, the frame and the resulting frame count, then lets the engine run the frames
// in one call. The order matters: seconds and frame must be known to be finite, and frame above 0,
// before they are divided.
DriverJson Driver::AdvanceTimeCommand(const DriverRequest& request) {
  const double seconds = request.RequireNumber("seconds");
  const double frame = request.OptionalNumber("frame").value_or(defaultFrame_);
  // Game time moves by the real seconds times the scale; the bounds hold for both.
  const double scale = std::max(1.0, static_cast<double>(engine_.GetClock().TimeScale()));
  const std::string scaled = scale > 1 ? " (times the time scale " + fmt::General(scale) + ")" : "";
  if (!std::isfinite(seconds) || seconds < 0) DriverRequest::Fail("seconds", "must be a finite number of 0 or more");
  // The scale is at least 1 here, so slow motion does not loosen the limit. At scale 2, 20 days
  // count as 40 and are refused; at 0.5 they count as 20 and pass.
  if (seconds * scale > MaxAdvanceSeconds) {
    DriverRequest::Fail("seconds", "must be at most " + fmt::General(MaxAdvanceSeconds) + " (31 days)" + scaled +
                                       " in one command; advance in several steps");
  }
  if (!std::isfinite(frame) || frame <= 0) DriverRequest::Fail("frame", "must be a finite number of more than 0");
  if (frame * scale > MaxFrameSeconds) {
    DriverRequest::Fail("frame", "must be at most " + fmt::General(MaxFrameSeconds) + " seconds" + scaled);
  }
  // Rounded up so that a rest shorter than a frame counts as one: 1 second in frames of 0.3 makes
  // 4.
  const double frames = std::ceil(seconds / frame);
  // A tiny frame can make the quotient infinite, which this test also refuses.
  if (!(frames <= MaxFramesPerAdvance)) {
    DriverRequest::Fail("seconds", "would run more than " + fmt::General(MaxFramesPerAdvance) +
                                       " frames; give a longer \"frame\" or advance in several steps");
  }
  // The reply counts the frames that really ran, which can be fewer than computed above when
  // `stop_` cuts the advance short.
  const std::int64_t before = engine_.FrameCount();
  const bool finished = engine_.Advance(seconds, frame, stop_);
  DriverJson out = ClockState(engine_);
  out["frames"] = engine_.FrameCount() - before;
  // A stop request ended it early: the program is about to end the game.
  if (!finished) out["interrupted"] = true;
  return out;
}

DriverJson Driver::GetClockCommand(const DriverRequest&) { return ClockState(engine_); }

DriverJson Driver::SetClockCommand(const DriverRequest& request) {
  const std::string text = request.RequireString("dateTime");
  std::optional<DateTime> parsed = DateTime::TryParse(text);
  if (!parsed) {
    DriverRequest::Fail("dateTime", "must be a date-time as MM/dd/yyyy HH:mm:ss or ISO 8601 (got \"" + text + "\")");
  }
  // Without a virtual clock there is nothing to set. The text is parsed first, so a malformed date
  // is reported as such even then.
  VirtualClock* clock = engine_.GetVirtualClock();
  if (clock == nullptr) {
    throw DriverError(DriverErrorType::couldNotPerformOperation, "the game runs on the real clock");
  }
  // A time without a zone is the device's local time; one with a zone was converted to it already.
  clock->SetLocalNow(DateTime::SpecifyKind(*parsed, DateTimeKind::Local));
  return ClockState(engine_);
}

DriverJson Driver::AppEventCommand(const DriverRequest& request) {
  const std::string event = request.RequireString("event");
  // Taken before the event: a higher count afterwards shows that a save was reported while it was
  // handled. With no change, the reply has no `saved` field at all.
  const std::uint64_t savesBefore = SaveReport::Count();
  if (event == "pause") {
    engine_.SendApplicationPause(true);
  } else if (event == "resume") {
    engine_.SendApplicationPause(false);
  } else if (event == "quit") {
    engine_.CloseApplication();
    // The reply to quit still goes out: the host writes it before it next looks whether to stop.
    quitRequested_ = true;
  } else {
    DriverRequest::Fail("event", "must be \"pause\", \"resume\" or \"quit\" (got \"" + event + "\")");
  }
  DriverJson out{{"event", event}, {"paused", engine_.IsPaused()}, {"quit", engine_.HasQuit()}};
  // The game saves on pause and quit: whether that reached the disk is part of the answer.
  if (SaveReport::Count() > savesBefore) {
    out["saved"] = !SaveReport::LastFailed();
    if (SaveReport::LastFailed()) out["saveError"] = SaveReport::LastFailure()->message;
  }
  return out;
}

// `scene` wins when `buildIndex` is given too. Either one is looked up in the registry first, so
// LoadScene is not called for an unknown scene, and a failed lookup or load ends in the error that
// lists the known names.
DriverJson Driver::LoadSceneCommand(const DriverRequest& request) {
  const bool additive = request.OptionalBool("additive").value_or(false);
  const LoadSceneMode mode = additive ? LoadSceneMode::Additive : LoadSceneMode::Single;
  SceneManager& scenes = engine_.GetSceneManager();
  bool ok = false;
  std::string which;
  if (std::optional<std::string> name = request.OptionalString("scene")) {
    which = "\"" + *name + "\"";
    ok = scenes.Registry().Find(*name) != nullptr && scenes.LoadScene(*name, mode);
  } else if (std::optional<std::int64_t> index = request.OptionalInt("buildIndex")) {
    which = "with build index " + std::to_string(*index);
    // The range is tested on the 64-bit value because the registry is asked with an int:
    // 4294967296 would be cut to 0 and could load a different scene.
    ok = *index >= 0 && *index <= 1'000'000 && scenes.Registry().Find(static_cast<int>(*index)) != nullptr &&
         scenes.LoadScene(static_cast<int>(*index), mode);
  } else {
    throw DriverError(DriverErrorType::invalidCommand, "give the \"scene\" name or its \"buildIndex\"");
  }
  if (!ok) {
    std::string known;
    for (const auto* entry : scenes.Registry().Entries()) known += (known.empty() ? "" : ", ") + entry->name;
    throw DriverError(DriverErrorType::couldNotPerformOperation,
                      "there is no scene " + which + " (scenes: " + (known.empty() ? "none" : known) + ")");
  }
  // Outside a frame the load happens at once.
  scenes.CarryOutPending();
  // Read after the pending load was carried out, so the reply describes the scenes as they are
  // now.
  return SceneState(engine_);
}

}  // namespace corvanta
