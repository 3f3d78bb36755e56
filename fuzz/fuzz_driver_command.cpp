// Arbitrary bytes as driver request lines: the line parser, the field readers and the object path
// language must answer every input with a reply or an error, never a crash or a hang.
//
// Inputs stay small, but a hostile line is long or deep: a run marker (0xFE, a byte, a count n)
// stands for that byte repeated (n + 1) x 1024 times, so a few bytes reach past the line limit or
// nest a hundred thousand levels.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "driver/DriverDispatcher.h"
#include "driver/LineSplitter.h"
#include "driver/ObjectPath.h"

namespace {

using namespace corvanta;

// A tiny fixed scene to evaluate parsed paths against.
struct Tree {
  using Node = int;
  struct Obj {
    const char* name;
    int parent;
    const char* component;
    const char* text;
  };
  std::vector<Obj> objects{{"Demo", 0, "", ""},       {"Canvas", 1, "Canvas", ""}, {"Counter", 2, "Text", "Taps: 0"},
                           {"Button", 2, "Button", "Tap"}, {"Label", 4, "Text", "Tap"}, {"Box", 1, "Collider2D", ""}};
  std::vector<Node> Kids(int id) const {
    std::vector<Node> out;
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (objects[i].parent == id) out.push_back(static_cast<int>(i) + 1);
    return out;
  }
  std::vector<Node> Roots() const { return Kids(0); }
  std::vector<Node> Children(Node n) const { return Kids(n); }
  std::optional<Node> Parent(Node n) const {
    int p = objects[static_cast<std::size_t>(n - 1)].parent;
    return p == 0 ? std::nullopt : std::optional<Node>(p);
  }
  std::string Name(Node n) const { return objects[static_cast<std::size_t>(n - 1)].name; }
  bool HasComponent(Node n, std::string_view c) const { return c == objects[static_cast<std::size_t>(n - 1)].component; }
  std::optional<std::string> Attribute(Node n, std::string_view key) const {
    if (key == "text") return std::string(objects[static_cast<std::size_t>(n - 1)].text);
    if (key == "id") return std::to_string(n);
    return std::nullopt;
  }
};

DriverCommandRegistry& Commands() {
  static DriverCommandRegistry registry;
  static bool filled = false;
  if (!filled) {
    filled = true;
    registry.Register("findObjects", [](const DriverRequest& request) {
      std::string error;
      auto path = ObjectPath::Parse(request.RequireString("path"), &error);
      if (!path) throw DriverError(DriverErrorType::invalidPath, error);
      DriverJson ids = DriverJson::array();
      for (int id : path->Evaluate(Tree{})) ids.push_back(id);
      return ids;
    });
    registry.Register("fields", [](const DriverRequest& request) {
      DriverJson out = DriverJson::object();
      out["i"] = request.OptionalInt("id").value_or(0);
      out["n"] = request.OptionalNumber("seconds").value_or(0.0);
      out["s"] = request.OptionalString("value").value_or("");
      out["b"] = request.OptionalBool("flag").value_or(false);
      return out;
    });
  }
  return registry;
}

std::string ExpandRuns(std::string_view bytes) {
  // Just past the line limit: longer adds nothing but time.
  constexpr std::size_t MaxExpanded = DriverDispatcher::MaxLineBytes + (64u << 10);
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\xFE' && i + 2 < bytes.size()) {
      const std::size_t count = (static_cast<unsigned char>(bytes[i + 2]) + 1u) * 1024u;
      if (out.size() + count > MaxExpanded) break;
      out.append(count, bytes[i + 1]);
      i += 2;
      continue;
    }
    out.push_back(bytes[i]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::string expanded = ExpandRuns(raw);
  const std::string_view bytes(expanded);
  DriverDispatcher dispatcher({&Commands()});

  // The bytes as a stream of request lines, as a transport would cut them.
  // Long lines are the point; a run of a hundred thousand empty ones only costs time.
  int lines = 0;
  LineSplitter splitter([&](std::string line, bool overlong) {
    if (!overlong && ++lines <= 64) {
      std::string reply = dispatcher.HandleLine(line);
      if (reply.find('\n') != std::string::npos) __builtin_trap();
      (void)DriverJson::parse(reply);  // every reply is JSON
    }
  });
  splitter.Feed(bytes);
  splitter.Finish();

  // The bytes as a path, straight into the path language (paths are short; long ones are cut).
  if (auto path = ObjectPath::Parse(bytes.substr(0, 4096))) (void)path->Evaluate(Tree{});
  return 0;
}
