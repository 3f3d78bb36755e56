#pragma once
// Reads back the frame a renderer has drawn (before it is presented) and encodes it as PNG.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvanta {

struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3, rows top to bottom

  // The pixel at (x, y) as 0xRRGGBB; 0 outside the frame.
  std::uint32_t Pixel(int x, int y) const;
};

// The renderer's whole output. nullopt with SDL's reason when it cannot be read.
std::optional<CapturedFrame> CaptureFrame(SDL_Renderer* renderer, std::string* error = nullptr);

// PNG bytes of a frame (through SDL_image). nullopt with the reason on failure.
std::optional<std::vector<std::uint8_t>> EncodePng(const CapturedFrame& frame, std::string* error = nullptr);
// A PNG read back into a frame (for tests and tools).
std::optional<CapturedFrame> DecodePng(const std::vector<std::uint8_t>& png, std::string* error = nullptr);

}  // namespace corvanta
