#pragma once
// The game's one way to log. A line reads
//   "<color=" + colour name + "> ----- >>> " + type name + " ----- " + message + "</color>"
// and goes to standard error and to the current runtime's LogBuffer (which the driver reads).

#include <string>
#include <string_view>

namespace corvanta {

enum class LogColor { Red = 0, Yellow = 1, Blue = 2, Cyan = 3, Green = 4, White = 5, Grey = 6, Orange = 7, Black = 8 };

// The trailing underscore is the game's own name for it.
enum class LogType_ { General = 0, Facebook, Airport, Rate, Gameplay, Debug, Appsflyer, Resolution };

std::string_view LogColorName(LogColor color);
std::string_view LogTypeName(LogType_ type);

class CustomDebug {
 public:
  static void Log(std::string_view message, LogColor logColor = LogColor::White, LogType_ logType = LogType_::General);
  static void Error(std::string_view message, LogColor logColor = LogColor::Red, LogType_ logType = LogType_::General);
  // The line as written, without the level.
  static std::string FormatLine(std::string_view message, LogColor logColor, LogType_ logType);
  // Silences standard error (the buffer still records); for benchmarks and noisy tests.
  static void SetEchoToStandardError(bool echo);
  static bool EchoToStandardError();
};

}  // namespace corvanta
