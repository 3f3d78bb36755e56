#pragma once
// Internal to the engine layer: fixed-size blocks for components, carved from large chunks so that
// components made one after another sit next to each other. Freed blocks are reused by size; the
// chunks stay for the life of the process. Under AddressSanitizer the pool steps aside, so a stale
// component pointer is still caught.

#include <cstddef>

namespace corvanta {

class ComponentPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* pointer, std::size_t size) noexcept;
};

}  // namespace corvanta
