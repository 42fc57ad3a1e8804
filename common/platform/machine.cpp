#include "common/platform/machine.h"

#include <cstdlib>

#include "common/platform/processor.h"

namespace zevevar::machine {

std::FILE* open(const char* native_path, const char* mode) {
  return system::open_stream(native_path, mode);
}

std::size_t read(std::FILE* stream, void* data, std::size_t size) {
  return std::fread(data, 1, size, stream);
}

bool write(std::FILE* stream, const void* data, std::size_t size) {
  return std::fwrite(data, 1, size, stream) == size;
}

bool close(std::FILE* stream) { return std::fclose(stream) == 0; }

bool rename(const char* native_from, const char* native_to) {
  return std::rename(native_from, native_to) == 0;
}

void* allocate_records(std::size_t count, std::size_t record_size) {
  return std::calloc(count, record_size);
}

bool start_thread(system::Task& task) { return system::start_thread(task); }

int vector_lanes() { return system::vector_lanes(); }

}  // namespace zevevar::machine
