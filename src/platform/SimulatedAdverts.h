#pragma once
// The desktop's advertising service: a stand-in advert that covers the screen for a few seconds
// with a countdown and a skip control, then reports the advert finished (watched to the end) or
// skipped. After each advert the next one takes a moment to load, as a real service's does. The
// overlay is drawn by the game's renderer (a canvas kept across scene loads), so the driver can
// find, tap and photograph it like any other part of the screen.
//
//   Scene objects: AdvertOverlay (SimulatedAdvertOverlay: showing, secondsLeft, placement),
//   AdvertOverlay/Canvas/Skip (Button), .../Countdown (Text), .../Title (Text)

#include <string>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "platform/Adverts.h"

namespace corvanta {

class Button;
class Text;

class SimulatedAdvertService;

// Runs the load and the countdown on real time (a paused or slowed game still plays its advert).
class SimulatedAdvertOverlay : public Component {
 public:
  SimulatedAdvertService* service = nullptr;
  SceneObject* canvas = nullptr;
  Text* countdown = nullptr;
  Button* skip = nullptr;

  bool Showing() const { return showing_; }
  double SecondsLeft() const { return secondsLeft_; }
  // Binds the skip control (after the parts are made).
  void Bind();
  void Begin(const std::string& placement, double seconds);
  void End(AdvertResult result);
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowCountdown();
  bool showing_ = false;
  double secondsLeft_ = 0;
  std::string placement_;
  Connection skipClick_;
};

class SimulatedAdvertService final : public Adverts {
 public:
  explicit SimulatedAdvertService(double advertSeconds = 5, double loadSeconds = 1);
  ~SimulatedAdvertService() override;

  bool IsSupported() const override { return true; }
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placement) const override;

  double AdvertSeconds() const { return advertSeconds_; }
  // Called by the overlay each frame: the next advert becomes ready once it has loaded.
  void Tick(double realSeconds);
  // Called by the overlay when the advert on screen ends.
  void Ended(const std::string& placement, AdvertResult result);
  void OverlayGone(const SimulatedAdvertOverlay* overlay);

 protected:
  void DoShow(const std::string& placement) override;

 private:
  SimulatedAdvertOverlay* Overlay();
  double advertSeconds_;
  double loadSeconds_;
  bool initialized_ = false;
  bool ready_ = false;
  double loading_ = -1;  // seconds until the next advert is ready; negative while none loads
  SceneObject::Id overlayId_ = 0;
  SimulatedAdvertOverlay* overlay_ = nullptr;
};

}  // namespace corvanta
