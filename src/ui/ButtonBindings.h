#pragma once
// What the overlay's builder binds to its buttons, kept with an object of the scene so the
// bindings last exactly as long as the scene.

#include <functional>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "engine/Button.h"
#include "engine/Component.h"

namespace corvanta {

class ButtonBindings : public Component {
 public:
  void Bind(Button& button, std::function<void()> action) { connections_.push_back(button.onClick.Subscribe(std::move(action))); }

 protected:
  void OnDestroy() override { connections_.clear(); }

 private:
  std::vector<Connection> connections_;
};

}  // namespace corvanta
