#pragma once
// A loaded scene: its name, build index and root objects, in creation order.

#include <cstdint>
#include <string>
#include <vector>

namespace corvanta {

class SceneObject;

class Scene {
 public:
  Scene(std::uint64_t handle, std::string name, int buildIndex)
      : handle_(handle), name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Unique per load (loading the same scene twice gives two handles).
  std::uint64_t Handle() const { return handle_; }
  const std::string& Name() const { return name_; }
  // -1 for the scene that holds the objects kept across loads.
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<SceneObject*>& RootObjects() const { return roots_; }
  std::size_t RootCount() const { return roots_.size(); }

 private:
  friend class SceneManager;
  friend class SceneObject;
  friend class Engine;
  std::uint64_t handle_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<SceneObject*> roots_;
};

}  // namespace corvanta
