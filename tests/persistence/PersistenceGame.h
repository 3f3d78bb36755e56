#pragma once
// A fresh game for each test: its own runtime (so no test sees another's record), the engine's
// virtual clock, and the error lines the test has logged.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LogBuffer.h"
#include "engine/Runtime.h"
#include "engine/VirtualClock.h"

namespace corvanta::persistence_test {

class PersistenceGame : public ::testing::Test {
 protected:
  PersistenceGame() : scope_(runtime_) {}

  void SetLocalNow(DateTime localNow) { Engine::Current().GetVirtualClock()->SetLocalNow(localNow); }

  std::vector<std::string> Errors() const {
    std::vector<std::string> lines;
    for (const LogEntry& entry : Runtime::Current().State<LogBuffer>().EntriesAfter(errorsAfter_)) {
      if (entry.level == LogLevel::Error) lines.push_back(entry.line);
    }
    return lines;
  }
  void ClearErrors() { errorsAfter_ = Runtime::Current().State<LogBuffer>().LastSequence(); }

 private:
  Runtime runtime_;
  RuntimeScope scope_;
  std::uint64_t errorsAfter_ = 0;
};

}  // namespace corvanta::persistence_test
