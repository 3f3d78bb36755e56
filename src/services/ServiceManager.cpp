/*
 * Refreshes the game time once a second, starting without delay, and writes it to the timer text
 * when the scene has one.
 */
#include "services/ServiceManager.h"

#include <cmath>
#include <cstdio>

#include "engine/PropertySink.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace corvanta {

// Drops fractions and treats negative spans as zero: 725.9 seconds gives "00:12:05", 360000 gives
// "100:00:00".
std::string ServiceManager::Format(TimeSpan span) {
  const auto total = static_cast<long long>(std::floor(std::max(0.0, span.TotalSeconds())));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
  return buf;
}

void ServiceManager::Start() { InvokeRepeating([this] { Refresh(); }, 0, 1); }

void ServiceManager::Refresh() {
  gameTime = TimeSpan::FromSeconds(Time::GameTime());
  if (timerText != nullptr) timerText->SetText(Format(gameTime));
}

void ServiceManager::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("gameTime", Format(gameTime));
}

}  // namespace corvanta
