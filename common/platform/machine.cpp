/*
 * Forwards requests to the C library or the system layer, mostly reducing the outcome to success
 * or failure.
 */
#include "common/platform/machine.h"

#include <cstdlib>

#include "common/platform/processor.h"

namespace zevevar::machine {

std::FILE* open(const char* native_path, const char* mode) {
  return system::open_stream(native_path, mode);
}

bool read(std::FILE* stream, void* data, std::size_t size) {
  // With items of one byte the result counts bytes, so a partial read gives false.
  return std::fread(data, 1, size, stream) == size;
}

bool write(std::FILE* stream, const void* data, std::size_t size) {
  return std::fwrite(data, 1, size, stream) == size;
}

bool close(std::FILE* stream) { return std::fclose(stream) == 0; }

bool rename(const char* native_from, const char* native_to) {
  return std::rename(native_from, native_to) == 0;
}

void* allocate_records(std::size_t count, std::size_t record_size) {
  // With the largest arrays, a batch of points takes 3 MB.
  constexpr std::size_t working_memory = 4'000'000;
  // Held while the block is allocated, so success shows that both fit at once. The volatile
  // pointer keeps the compiler from removing the unused allocation.
  void* volatile headroom = std::malloc(working_memory);
  void* const block = headroom != nullptr ? std::calloc(count, record_size) : nullptr;
  std::free(headroom);
  return block;
}

bool start_thread(system::Task& task) { return system::start_thread(task); }

int vector_lanes() { return system::vector_lanes(); }

}  // namespace zevevar::machine
