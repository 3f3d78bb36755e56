#pragma once
// A fresh game runtime per test, with its engine on the virtual clock, and a component that writes
// every lifecycle call into a shared journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Collider2D.h"
#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"

namespace corvanta::engine_test {

using Journal = std::vector<std::string>;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : scope_(runtime_), engine_(Engine::Current()) { CustomDebug::SetEchoToStandardError(false); }
  ~EngineTest() override { CustomDebug::SetEchoToStandardError(true); }

  Engine& engine() { return engine_; }
  void Frame(double seconds = 1.0 / 60.0) { engine_.Step(seconds); }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine_.Step(seconds);
  }

  // Declared before the runtime so it outlives the engine's shutdown callbacks.
  Journal journal;
  Runtime runtime_;
  RuntimeScope scope_;
  Engine& engine_;
};

// Writes "<name>.<Hook>" for every hook; updates only when asked to (so the per-frame list stays
// short otherwise).
class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string name, bool recordUpdates = false)
      : journal_(journal), name_(std::move(name)), recordUpdates_(recordUpdates) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (recordUpdates_) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnMouseDown() override { Note("OnMouseDown"); }
  void OnMouseUp() override { Note("OnMouseUp"); }
  void OnMouseUpAsButton() override { Note("OnMouseUpAsButton"); }
  void OnTriggerEnter2D(Collider2D& other) override { Note("Enter(" + other.Object().Name() + ")"); }
  void OnTriggerExit2D(Collider2D& other) override { Note("Exit(" + other.Object().Name() + ")"); }

 private:
  void Note(const std::string& hook) { journal_.push_back(name_ + "." + hook); }
  Journal& journal_;
  std::string name_;
  bool recordUpdates_;
};

}  // namespace corvanta::engine_test
