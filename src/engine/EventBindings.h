#pragma once
// The subscriptions a scene builder makes between its objects (a button's click to the operation
// it calls, one component's event to another's refresh), kept alive for as long as the object that
// carries this component lives, and dropped with it.

#include <utility>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class EventBindings : public Component {
 public:
  void Keep(Connection connection) { connections_.push_back(std::move(connection)); }
  std::size_t Count() const { return connections_.size(); }

 protected:
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<Connection> connections_;
};

}  // namespace corvanta
