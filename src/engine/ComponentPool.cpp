#include "engine/ComponentPool.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTA_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANTA_POOL_OFF 1
#endif
#endif

namespace corvanta {

#ifndef CORVANTA_POOL_OFF
namespace {
// Blocks are whole cache lines: a component's (or object's) first fields share one line with its
// header, and what a frame reads of one never straddles two lines needlessly.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kLargest = 512;  // larger components come from the general heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

class Pool {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    std::lock_guard<std::mutex> lock(mutex_);
    if (FreeBlock* block = free_[c]) {
      free_[c] = block->next;
      return block;
    }
    const std::size_t bytes = (c + 1) * kGranule;
    if (chunkLeft_ < bytes) {
      chunks_.push_back(std::make_unique<Chunk>());
      chunkCursor_ = chunks_.back()->bytes;
      chunkLeft_ = kChunkBytes;
    }
    void* block = chunkCursor_;
    chunkCursor_ += bytes;
    chunkLeft_ -= bytes;
    return block;
  }
  void Free(void* pointer, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    std::lock_guard<std::mutex> lock(mutex_);
    auto* block = static_cast<FreeBlock*>(pointer);
    block->next = free_[c];
    free_[c] = block;
  }

 private:
  struct Chunk {
    alignas(64) unsigned char bytes[kChunkBytes];
  };
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

  std::mutex mutex_;
  std::array<FreeBlock*, kClasses> free_{};
  std::vector<std::unique_ptr<Chunk>> chunks_;
  unsigned char* chunkCursor_ = nullptr;
  std::size_t chunkLeft_ = 0;
};

Pool& ThePool() {
  // Never destroyed: components of objects that outlive main's locals may still be freed late.
  static Pool* pool = new Pool();
  return *pool;
}
}  // namespace
#endif

void* ComponentPool::Allocate(std::size_t size) {
#ifdef CORVANTA_POOL_OFF
  return ::operator new(size);
#else
  if (size > kLargest) return ::operator new(size);
  return ThePool().Allocate(size);
#endif
}

void ComponentPool::Free(void* pointer, [[maybe_unused]] std::size_t size) noexcept {
  if (pointer == nullptr) return;
#ifdef CORVANTA_POOL_OFF
  ::operator delete(pointer);
#else
  if (size > kLargest) {
    ::operator delete(pointer);
    return;
  }
  ThePool().Free(pointer, size);
#endif
}

}  // namespace corvanta
