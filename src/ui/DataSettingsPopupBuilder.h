#pragma once

namespace corvanta {

class SceneObject;

// The data settings dialog under the consent dialogs' asset root (its second child).
void BuildDataSettings(SceneObject& root);

}  // namespace corvanta
