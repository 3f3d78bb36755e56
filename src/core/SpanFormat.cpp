#include "core/SpanFormat.h"

#include "base/NumberFormat.h"

namespace corvanta {

std::string SpanToString(TimeSpan span, std::uint8_t maxSigns) {
  // Signed: days and hours may spend a budget of 0 without wrapping it round to 255.
  int budget = maxSigns;
  const int days = span.Days();
  const int hours = span.Hours();
  const int minutes = span.Minutes();
  const int seconds = span.Seconds();
  std::string text;
  if (days >= 1) {
    text += fmt::Integer(days) + "d ";
    --budget;
  }
  if (hours >= 1) {
    text += " " + fmt::Integer(hours) + "h";
    --budget;
  }
  if (budget >= 1 && minutes >= 1) {
    text += " " + fmt::Integer(minutes) + "m";
    --budget;
  }
  if (budget >= 1 && seconds >= 1) text += " " + fmt::Integer(seconds) + "s";
  return text;
}

}  // namespace corvanta
