#pragma once
// A view of one booster that the session refreshes whenever the boosters change: the booster
// list's entry and the active-booster icon. The session finds the views among its roots' children
// by this interface; the views themselves belong to the boosters' own folder.

namespace corvanta {

class GameBooster;

class BoosterDisplay {
 public:
  virtual void ShowBooster(GameBooster& booster) = 0;

 protected:
  ~BoosterDisplay() = default;
};

}  // namespace corvanta
