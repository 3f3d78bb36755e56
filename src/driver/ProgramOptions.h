#pragma once
// What both programs read from their command line (where to start, where the data lives, the
// driver's port, the seed) and the scene they start in.

#include <cstdint>
#include <optional>
#include <string>

namespace corvanta {

class SceneRegistry;

struct ProgramOptions {
  std::optional<std::string> scene;  // none: the game's first scene
  std::optional<std::string> dataDir;
  std::optional<std::uint16_t> driverPort;  // 0: any free port (reported on standard output)
  std::uint64_t seed = 0x5eed;
  bool help = false;
};

// The scene asked for, else the game's first (build index 0), else the demo scene. nullopt with
// "unknown scene 'X' (scenes: ...)" for a name the registry does not know.
std::optional<std::string> ChooseStartScene(const SceneRegistry& registry, const std::optional<std::string>& asked,
                                            std::string* error);

}  // namespace corvanta
