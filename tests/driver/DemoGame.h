#pragma once
// A fresh game in the demo scene with a driver on it: its own runtime, the engine's virtual clock,
// in-memory preferences. Requests go in as JSON and replies come back parsed.

#include <gtest/gtest.h>

#include <string>

#include "driver/Driver.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "scenes/DemoScene.h"

namespace corvanta::driver_test {

class DemoGame : public ::testing::Test {
 protected:
  DemoGame() : scope_(runtime_) {
    Engine& engine = Engine::Current();
    RegisterDemoScene(engine.GetSceneManager().Registry());
    engine.GetSceneManager().LoadScene(std::string(DemoSceneName));
    engine.GetSceneManager().CarryOutPending();
    driver_ = std::make_unique<Driver>(engine);
  }

  Engine& GetEngine() { return Engine::Current(); }
  Driver& GetDriver() { return *driver_; }

  // The reply to a request given as JSON text.
  DriverJson Send(const std::string& request) {
    DriverJson reply = DriverJson::parse(driver_->HandleLine(request));
    return reply;
  }
  // The data of a request that must succeed.
  DriverJson Data(const std::string& request) {
    DriverJson reply = Send(request);
    EXPECT_FALSE(reply.contains("error")) << request << " -> " << reply.dump();
    return reply.contains("data") ? reply["data"] : DriverJson(nullptr);
  }
  // The error type of a request that must fail.
  std::string ErrorType(const std::string& request) {
    DriverJson reply = Send(request);
    EXPECT_TRUE(reply.contains("error")) << request << " -> " << reply.dump();
    return reply.contains("error") ? reply["error"]["type"].get<std::string>() : std::string("none");
  }
  std::int64_t IdOf(const std::string& path) {
    DriverJson data = Data(R"({"commandName":"findObject","path":")" + path + R"(","includeInactive":true})");
    return data.is_object() ? data["id"].get<std::int64_t>() : -1;
  }

 private:
  Runtime runtime_;
  RuntimeScope scope_;
  std::unique_ptr<Driver> driver_;
};

}  // namespace corvanta::driver_test
