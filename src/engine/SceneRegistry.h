#pragma once
// The scenes the game can load: a builder function per scene name and build index. A builder
// creates the scene's objects (SceneObject::Create without a parent puts them in the scene being
// built), wires their references and places them; Awake/OnEnable run after it returns.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

class Scene;

using SceneBuilder = std::function<void(Scene& scene)>;

class SceneRegistry {
 public:
  struct Entry {
    std::string name;
    int buildIndex = -1;
    SceneBuilder builder;
  };

  // A second registration of the same name or index replaces the first (logged), so a test can
  // swap a scene for a small one. Index must be 0 or more and the builder set; refused otherwise.
  bool Register(std::string name, int buildIndex, SceneBuilder builder);
  // Registers at the next free build index and returns it.
  int Register(std::string name, SceneBuilder builder);

  const Entry* Find(std::string_view name) const;
  const Entry* Find(int buildIndex) const;
  // Sorted by build index.
  std::vector<const Entry*> Entries() const;
  std::size_t Size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace corvanta
