#pragma once
// The airport's notice in the factory: once the map is unlocked (a later location, or the third
// line bought), the airport icon appears with a badge: the rewards of a returned expedition wait,
// or no expedition is under way. Once a notice has been shown the checks stop. It also shows the
// way to the map only once the map is unlocked.

#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Button;
class Expedition;
class GameManager;
class LinesManager;
class SceneObject;

class AirportShopController : public Component {
 public:
  static constexpr double CheckPeriodSeconds = 5;

  // ---- Scene references ----
  SceneObject* airportIcon = nullptr;
  SceneObject* airportEmptyExpeditionIcon = nullptr;
  SceneObject* airporCompleteExpeditionIcon = nullptr;
  Button* airportButton = nullptr;  // the icon's button: to the airport
  GameManager* gameManager = nullptr;
  LinesManager* linesManager = nullptr;
  SceneObject* mapButton = nullptr;

  // ---- State ----
  const Expedition* currentExpedition = nullptr;
  bool isExpeditionReady = false;

  // Player data flag "IsMapUnlocked".
  static bool IsMapOpened();
  static void SetIsMapOpened(bool opened);

  void CheckExpedition();
  bool IsNoticeShown() const { return noticeShown_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unlock();
  bool unlocked_ = false;
  bool noticeShown_ = false;
  TimerHandle checkTimer_;
  Connection lineBuyConnection_;
  Connection buttonConnection_;
};

}  // namespace corvanta
