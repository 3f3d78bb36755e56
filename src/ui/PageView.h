#pragma once

namespace corvanta {

class SceneObject;
class Toggle;

// One tab of a panel: its page, and the tab control that shows it.
struct PageView {
  SceneObject* panel = nullptr;
  Toggle* tab = nullptr;
};

}  // namespace corvanta
