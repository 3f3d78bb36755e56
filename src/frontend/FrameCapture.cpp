/*
 * Moves frames between a renderer, tightly packed 24-bit RGB in memory and PNG bytes. Encoding
 * gives SDL_image a stream whose callbacks grow a byte vector, so no temporary file is needed;
 * decoding reads the bytes in place and converts them back to RGB. Failures return nullopt, and
 * the reason is written only when the caller passed a string.
 */
#include "frontend/FrameCapture.h"

#include <SDL_image.h>

#include <cstring>

namespace corvanta {

namespace {

// An SDL_RWops that appends whatever is written to a byte vector.
struct GrowingBuffer {
  // Not owned: the vector must outlive the stream that writes to it.
  std::vector<std::uint8_t>* bytes;
  Sint64 position = 0;
};

Sint64 BufferSize(SDL_RWops* rw) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  return static_cast<Sint64>(b->bytes->size());
}

// A position past the end is accepted, and the next write fills the gap with zeros. A negative
// target fails and leaves the position as it was.
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = b->position;
  else if (whence == RW_SEEK_END) base = static_cast<Sint64>(b->bytes->size());
  const Sint64 next = base + offset;
  if (next < 0) return -1;
  b->position = next;
  return next;
}

// The stream is for writing only, so a read reports that nothing was read.
size_t BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  const size_t n = size * count;
  const auto at = static_cast<std::size_t>(b->position);
  // The vector grows only when the write runs past its end, so writing after a seek back
  // overwrites in place. With 10 bytes and position 8, writing 4 gives a size of 12.
  if (b->bytes->size() < at + n) b->bytes->resize(at + n);
  std::memcpy(b->bytes->data() + at, data, n);
  b->position += static_cast<Sint64>(n);
  // SDL expects the number of objects written, not of bytes.
  return count;
}

int BufferClose(SDL_RWops* rw) {
  // Frees the stream alone; the buffer behind it lives on the stack of EncodePng.
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::uint32_t CapturedFrame::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  // In a frame 4 pixels wide, (2, 1) starts at byte (1 * 4 + 2) * 3 = 18. The casts come before
  // the multiplication so that it is done in size_t.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

std::optional<CapturedFrame> CaptureFrame(SDL_Renderer* renderer, std::string* error) {
  CapturedFrame frame;
  if (SDL_GetRendererOutputSize(renderer, &frame.width, &frame.height) != 0 || frame.width <= 0 || frame.height <= 0) {
    if (error) *error = std::string("no frame to read: ") + SDL_GetError();
    return std::nullopt;
  }
  frame.rgb.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3);
  // The whole output, whatever clip or viewport the last draw left.
  SDL_RenderSetClipRect(renderer, nullptr);
  // The pitch of width * 3 leaves no padding between rows, which Pixel and EncodePng both rely on.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame.rgb.data(), frame.width * 3) != 0) {
    if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
    return std::nullopt;
  }
  return frame;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const CapturedFrame& frame, std::string* error) {
  // The surface below reads straight from the vector, so a size that does not match would make it
  // read out of bounds.
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgb.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 3) {
    if (error) *error = "the frame is empty or its pixels do not match its size";
    return std::nullopt;
  }
  // The surface borrows the frame's pixels without copying them, so it must be freed before the
  // frame goes away. The const_cast is there because SDL takes a non-const pointer; saving only
  // reads.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(frame.rgb.data()), frame.width,
                                                            frame.height, 24, frame.width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    if (error) *error = std::string("cannot wrap the frame: ") + SDL_GetError();
    return std::nullopt;
  }
  std::vector<std::uint8_t> png;
  GrowingBuffer buffer{&png};
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) {
    SDL_FreeSurface(surface);
    if (error) *error = std::string("out of memory: ") + SDL_GetError();
    return std::nullopt;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = BufferSize;
  rw->seek = BufferSeek;
  rw->read = BufferRead;
  rw->write = BufferWrite;
  rw->close = BufferClose;
  rw->hidden.unknown.data1 = &buffer;
  // The final 1 has SDL_image close the stream, which frees rw through BufferClose, so rw must not
  // be touched afterwards.
  const int result = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (result != 0 || png.empty()) {
    if (error) *error = std::string("cannot encode PNG: ") + IMG_GetError();
    return std::nullopt;
  }
  return png;
}

std::optional<CapturedFrame> DecodePng(const std::vector<std::uint8_t>& png, std::string* error) {
  // An empty vector gives a null stream, which ends in the error below.
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* loaded = rw != nullptr ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (loaded == nullptr) {
    if (error) *error = std::string("not a PNG: ") + IMG_GetError();
    return std::nullopt;
  }
  // Whatever format the PNG was stored in ends up as three bytes per pixel, and alpha is dropped.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) {
    if (error) *error = std::string("cannot convert the PNG: ") + SDL_GetError();
    return std::nullopt;
  }
  CapturedFrame frame;
  frame.width = rgb->w;
  frame.height = rgb->h;
  frame.rgb.resize(static_cast<std::size_t>(rgb->w) * static_cast<std::size_t>(rgb->h) * 3);
  SDL_LockSurface(rgb);
  // Rows are copied one by one because SDL may pad them: 5 pixels take 15 bytes, but the pitch can
  // be 16.
  for (int y = 0; y < rgb->h; ++y) {
    std::memcpy(frame.rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->w) * 3,
                static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch, static_cast<std::size_t>(rgb->w) * 3);
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return frame;
}

}  // namespace corvanta
