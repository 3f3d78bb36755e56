#pragma once
// The scene of one location's factory: "MainScene" for location 0, "Level_{k}" for the others.

namespace corvanta {

class Scene;
class SceneRegistry;

void BuildLocationScene(Scene& scene, int locationIndex);

}  // namespace corvanta
