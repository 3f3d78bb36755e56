#pragma once
// Shows the game time of the run, every second, as hours, minutes and seconds ("00:12:05").

#include "base/TimeSpan.h"
#include "engine/Component.h"

namespace corvanta {

class Text;

class ServiceManager : public Component {
 public:
  Text* timerText = nullptr;
  TimeSpan gameTime;

  // "hh:mm:ss"; hours past 99 keep all their digits.
  static std::string Format(TimeSpan span);

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Start() override;

 private:
  void Refresh();
};

}  // namespace corvanta
