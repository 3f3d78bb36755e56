/*
 * Checks when handlers run and when their subscriptions end. Handlers record calls in a local
 * vector or counter, and each test compares that record after raising the event. Cases cover a
 * Connection destroyed between raises, handlers that add or drop subscriptions during a raise, and
 * a Connection that outlives its Event.
 */
#include "base/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvanta {
namespace {

TEST(Event, RaisesInSubscriptionOrderAndStopsWhenConnectionDies) {
  Event<int> event;
  std::vector<std::string> calls;
  auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  std::optional<Connection> b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.Raise(1);
  b.reset();
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(Event, SubscribeAndUnsubscribeDuringRaise) {
  Event<> event;
  std::vector<std::string> calls;
  Connection late, second;
  auto first = event.Subscribe([&] {
    calls.push_back("first");
    second.Disconnect();  // not yet called in this raise: must not be called
    // The guard keeps the second raise from subscribing again. A handler added during a raise
    // waits for the next one, so "late" first appears after the second raise.
    if (!late.Connected()) late = event.Subscribe([&] { calls.push_back("late"); });
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Event, HandlerMayDisconnectItselfAndConnectionMayOutliveEvent) {
  Connection keep;
  int count = 0;
  {
    Event<> event;
    keep = event.Subscribe([&] {
      ++count;
      keep.Disconnect();
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(event.HandlerCount(), 0u);
    // Leaves a live subscription in keep when the event is destroyed at the end of this block.
    keep = event.Subscribe([] {});
  }
  keep.Disconnect();  // the event is gone: nothing to do, no crash
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace corvanta
