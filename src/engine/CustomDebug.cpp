/*
 * Builds log lines as one coloured string and delivers each to two places: standard error while
 * the echo is on, and the LogBuffer of the current runtime when there is one. Log and Error differ
 * in level and default colour; both pass through FormatLine and then Write. The echo flag is
 * shared by the whole process, so it outlives a single runtime.
 */
#include "engine/CustomDebug.h"

#include <atomic>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/LogBuffer.h"
#include "engine/Runtime.h"

namespace corvanta {

namespace {
// Relaxed access is enough, since the flag publishes no other data.
std::atomic<bool> g_echo{true};

// The line comes by value so that the buffer can take it over without a copy; the echo has to come
// first, while the text is still here.
void Write(LogLevel level, std::string line) {
  if (g_echo.load(std::memory_order_relaxed)) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (Runtime* runtime = Runtime::CurrentOrNull()) {
    // Asks without demanding an engine: a line logged before the runtime has one is stamped with
    // frame 0.
    const Engine* engine = Engine::CurrentOrNull();
    runtime->State<LogBuffer>().Add(level, std::move(line), engine != nullptr ? engine->FrameCount() : 0);
  }
}
}  // namespace

std::string_view LogColorName(LogColor color) {
  switch (color) {
    case LogColor::Red: return "Red";
    case LogColor::Yellow: return "Yellow";
    case LogColor::Blue: return "Blue";
    case LogColor::Cyan: return "Cyan";
    case LogColor::Green: return "Green";
    case LogColor::White: return "White";
    case LogColor::Grey: return "Grey";
    case LogColor::Orange: return "Orange";
    case LogColor::Black: return "Black";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "White";
}

std::string_view LogTypeName(LogType_ type) {
  switch (type) {
    case LogType_::General: return "General";
    case LogType_::Facebook: return "Facebook";
    case LogType_::Airport: return "Airport";
    case LogType_::Rate: return "Rate";
    case LogType_::Gameplay: return "Gameplay";
    case LogType_::Debug: return "Debug";
    case LogType_::Appsflyer: return "Appsflyer";
    case LogType_::Resolution: return "Resolution";
  }
  return "General";
}

std::string CustomDebug::FormatLine(std::string_view message, LogColor logColor, LogType_ logType) {
  std::string line;
  // The text around a message takes 46 characters with White and General; a longer pair such as
  // Yellow and Resolution takes 50, and the string simply grows.
  line.reserve(message.size() + 48);
  line += "<color=";
  line += LogColorName(logColor);
  line += "> ----- >>> ";
  line += LogTypeName(logType);
  line += " ----- ";
  line += message;
  line += "</color>";
  return line;
}

void CustomDebug::Log(std::string_view message, LogColor logColor, LogType_ logType) {
  Write(LogLevel::Info, FormatLine(message, logColor, logType));
}

void CustomDebug::Error(std::string_view message, LogColor logColor, LogType_ logType) {
  Write(LogLevel::Error, FormatLine(message, logColor, logType));
}

void CustomDebug::SetEchoToStandardError(bool echo) { g_echo.store(echo, std::memory_order_relaxed); }
bool CustomDebug::EchoToStandardError() { return g_echo.load(std::memory_order_relaxed); }

}  // namespace corvanta
