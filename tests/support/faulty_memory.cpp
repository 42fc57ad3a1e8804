/*
 * Puts the size of each block in a header before it, so that `delete` can take the same amount off
 * the count. The counters are atomic because threads share them.
 */
#include "tests/support/faulty_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/faulty_machine.h"

namespace {

std::atomic<std::size_t> in_use = 0;
std::atomic<std::size_t> peak = 0;

/// Stands before each block.
struct alignas(std::max_align_t) Header {
  std::size_t size;
};

}  // namespace

std::size_t support::bytes_in_use() { return in_use; }
// The next measurement starts from what is in use now, not from zero.
std::size_t support::take_peak_bytes() { return peak.exchange(in_use); }

void* operator new(std::size_t size) {
  // Asked on each allocation, so the refusal function must not allocate while answering.
  if (support::is_refused({support::Need::memory})) throw std::bad_alloc();
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (header == nullptr) throw std::bad_alloc();
  header->size = size;
  if (const std::size_t now = in_use += size; now > peak) peak = now;
  return header + 1;
}

void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  Header* header = static_cast<Header*>(block) - 1;
  in_use -= header->size;
  std::free(header);
}

void operator delete(void* block, std::size_t /*size*/) noexcept { operator delete(block); }

// A sanitizer brings its own version of this one, which would not match the `delete` above.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    // Goes through the counting version, so `delete` finds a header here too.
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
