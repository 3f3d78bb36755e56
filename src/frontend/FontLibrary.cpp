/*
 * Finds the two font files once, then hands out one face per pixel size and weight from a cache.
 * Locate has to succeed before Face returns anything. Each request stamps the face with the
 * current frame number, and eviction closes the face with the lowest stamp, so BeginFrame must be
 * called for faces to be closed. The library owns the faces, and a pointer kept beyond its frame
 * may dangle once another face is opened.
 */
#include "frontend/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/CustomDebug.h"

namespace corvanta {

namespace {

// Order is priority, as the first folder holding the file wins. An empty variable counts as unset.
std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("CORVANTA_FONT_DIR"); dir != nullptr && *dir != '\0') folders.emplace_back(dir);
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  folders.emplace_back("/usr/share/fonts/TTF");
  folders.emplace_back("/usr/share/fonts/dejavu");
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/Library/Fonts");
  return folders;
}

std::filesystem::path FindIn(const std::vector<std::filesystem::path>& folders, const char* file) {
  std::error_code ec;
  for (const auto& folder : folders) {
    std::filesystem::path candidate = folder / file;
    // The error_code overload makes a folder that cannot be read count as a miss instead of
    // throwing.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

}  // namespace

// Faces destroy textures and close fonts, so the library must go before the renderer and SDL_ttf
// do.
FontLibrary::~FontLibrary() { faces_.clear(); }

bool FontLibrary::Locate(std::string* error) {
  const auto folders = FontFolders();
  regular_ = FindIn(folders, "DejaVuSans.ttf");
  bold_ = FindIn(folders, "DejaVuSans-Bold.ttf");
  if (bold_.empty()) bold_ = regular_;
  if (regular_.empty() && error != nullptr) {
    std::string places;
    for (const auto& folder : folders) places += (places.empty() ? "" : ", ") + folder.string();
    *error = "DejaVuSans.ttf not found (looked in " + places +
             "); install fonts-dejavu-core or set CORVANTA_FONT_DIR";
  }
  return !regular_.empty();
}

FontFace* FontLibrary::Face(int pixelSize, bool bold) {
  if (regular_.empty()) return nullptr;
  // Clamping before the key is built lets out-of-range sizes share a face: 600 and 512 both use
  // the one at 512.
  pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
  const auto key = std::make_pair(pixelSize, bold);
  auto it = faces_.find(key);
  if (it != faces_.end()) {
    it->second->lastUsed = frame_;
    return it->second.get();
  }
  const std::filesystem::path& file = bold ? bold_ : regular_;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (font == nullptr) {
    if (!reportedOpenFailure_) {
      CustomDebug::Error("cannot open font " + file.string() + ": " + TTF_GetError());
      reportedOpenFailure_ = true;
    }
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Making room before the insertion keeps the new face from being a candidate itself.
  EvictIfNeeded();
  auto face = std::make_unique<FontFace>(renderer_, font, pixelSize);
  face->lastUsed = frame_;
  FontFace* raw = face.get();
  faces_.emplace(key, std::move(face));
  return raw;
}

void FontLibrary::EvictIfNeeded() {
  // If even the oldest face was used in this frame, the cache grows past MaxFaces, and the loop
  // trims it when a face is opened in a later frame.
  while (faces_.size() >= MaxFaces) {
    auto oldest = faces_.begin();
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
      if (it->second->lastUsed < oldest->second->lastUsed) oldest = it;
    }
    // Faces used in this frame may still have quads batched that point at their atlas.
    if (oldest->second->lastUsed == frame_) return;
    faces_.erase(oldest);
  }
}

}  // namespace corvanta
