#pragma once
// DejaVu Sans (regular and bold) at whatever pixel sizes the frame asks for. Faces are opened on
// demand and the least recently used ones are closed beyond a small limit, so resizing the window
// through many scales does not pile up fonts and atlases.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/FontFace.h"

namespace corvanta {

class FontLibrary {
 public:
  static constexpr int MinPixelSize = 4;
  static constexpr int MaxPixelSize = 512;
  static constexpr std::size_t MaxFaces = 24;

  explicit FontLibrary(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Finds the font files ($CORVANTA_FONT_DIR first, then the system's font folders). False with
  // the places looked at when the regular face is missing; a missing bold face falls back to it.
  bool Locate(std::string* error = nullptr);
  bool Available() const { return !regular_.empty(); }
  const std::filesystem::path& RegularFile() const { return regular_; }

  // The face at this size (clamped), or null when no font is available.
  FontFace* Face(int pixelSize, bool bold);
  std::size_t OpenFaces() const { return faces_.size(); }

  // Marks the start of a frame, for least-recently-used bookkeeping.
  void BeginFrame() { ++frame_; }

 private:
  void EvictIfNeeded();

  SDL_Renderer* renderer_;
  std::filesystem::path regular_;
  std::filesystem::path bold_;
  std::map<std::pair<int, bool>, std::unique_ptr<FontFace>> faces_;
  std::uint64_t frame_ = 0;
  bool reportedOpenFailure_ = false;
};

}  // namespace corvanta
