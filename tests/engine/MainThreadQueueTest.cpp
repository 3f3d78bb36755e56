#include "engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/Runtime.h"

namespace corvanta {
namespace {

TEST(MainThreadQueueTest, WorkFromOtherThreadsRunsInTheNextFrameInPostingOrder) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  Engine& engine = Engine::Current();
  std::shared_ptr<MainThreadQueue> queue = engine.GetMainThreadQueue();
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) queue->Post([&ran, i] { ran.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  // A task that posts more leaves it for the next frame: a frame never chases its own queue.
  queue->Post([&] { queue->Post([&] { ran.push_back(-1); }); });
  engine.Step(1.0 / 60.0);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(ran.back(), -1);

  engine.Shutdown();
  EXPECT_FALSE(queue->Post([&] { ran.push_back(7); })) << "a game that ended takes no more work";
  EXPECT_EQ(queue->Drain(), 0u);
}

}  // namespace
}  // namespace corvanta
