#pragma once
// A small scene that shows what the driver can see and do without the game: two world boxes that
// count taps on their colliders, a UI counter, a button that counts too, a slider to drag, a text
// that follows game time, and an inactive object. The tap count is kept in the preferences.

#include <string_view>

namespace corvanta {

class Scene;
class SceneRegistry;

inline constexpr std::string_view DemoSceneName = "Demo";
// Preference key of the tap count.
inline constexpr std::string_view DemoTapsKey = "DemoTaps";

// Registers "Demo" at the next free build index; returns the index.
int RegisterDemoScene(SceneRegistry& registry);
void BuildDemoScene(Scene& scene);

}  // namespace corvanta
