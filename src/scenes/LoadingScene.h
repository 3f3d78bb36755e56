#pragma once
// The loading scene (build index 0): the save orchestration, the loading script and its progress bar.

#include <string_view>

namespace corvanta {

class Scene;

inline constexpr std::string_view LoadingSceneName = "Loading";

void BuildLoadingScene(Scene& scene);

}  // namespace corvanta
