/*
 * Carries out file, memory and thread requests through the system layer or the C library, but
 * first asks a function set by the test whether to refuse. Reads, writes and closes arrive with a
 * stream only, so opening notes the path in a table from which the later calls describe
 * themselves. The refusal function, the table and the lane limit are shared by the whole program
 * and have no lock.
 */
#include "tests/support/faulty_machine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "common/platform/machine.h"
#include "common/platform/processor.h"

namespace support {
namespace {

std::function<bool(const Request&)> refusal;
int lane_limit = 4;

/// Fixed storage, so that keeping the books is no request itself.
struct OpenStream {
  std::FILE* stream = nullptr;
  std::array<char, 1024> path{};
};
std::array<OpenStream, 32> streams;

// With `nullptr` this finds a free entry. A match must exist: a stream has to come from `open`
// below, and at most 32 may be open at once.
OpenStream& entry_of(std::FILE* stream) {
  return *std::ranges::find(streams, stream, &OpenStream::stream);
}

bool refuses(Need need, std::FILE* stream) {
  return is_refused({need, entry_of(stream).path.data()});
}

}  // namespace

Faults::Faults(std::function<bool(const Request&)> refuses) { refusal = std::move(refuses); }
Faults::~Faults() { refusal = nullptr; }

// An empty function refuses nothing, which is the state before and after a `Faults` lives.
bool is_refused(const Request& request) { return refusal && refusal(request); }

void limit_vector_lanes(int lanes) { lane_limit = lanes; }

int open_streams() {
  return static_cast<int>(std::ssize(streams) -
                          std::ranges::count(streams, nullptr, &OpenStream::stream));
}

}  // namespace support

namespace zevevar::machine {

using support::is_refused;
using support::Need;

std::FILE* open(const char* native_path, const char* mode) {
  if (is_refused({Need::open, native_path})) return nullptr;
  support::OpenStream& entry = support::entry_of(nullptr);
  // Clears the old path too, so the copy below, cut to 1023 characters, always ends in a zero. If
  // opening fails, the stream is null and the entry stays free.
  entry = {system::open_stream(native_path, mode)};
  std::string_view(native_path).copy(entry.path.data(), entry.path.size() - 1);
  return entry.stream;
}

bool read(std::FILE* stream, void* data, std::size_t size) {
  return !support::refuses(Need::read, stream) && std::fread(data, 1, size, stream) == size;
}

bool write(std::FILE* stream, const void* data, std::size_t size) {
  // A disk fills up in the middle of a write.
  const bool refused = support::refuses(Need::write, stream);
  // A refused write still puts half of the bytes into the stream and then reports failure.
  return std::fwrite(data, 1, refused ? size / 2 : size, stream) == size && !refused;
}

bool close(std::FILE* stream) {
  const bool refused = support::refuses(Need::close, stream);
  // The refusal was asked for first, since it needs this entry's path. The stream is closed even
  // when refused, so a simulated failure leaves nothing open.
  support::entry_of(stream).stream = nullptr;
  return std::fclose(stream) == 0 && !refused;
}

bool rename(const char* native_from, const char* native_to) {
  return !is_refused({Need::rename, native_from}) && std::rename(native_from, native_to) == 0;
}

void* allocate_records(std::size_t count, std::size_t record_size) {
  if (is_refused({Need::records, {}, record_size, count})) return nullptr;
  return std::calloc(count, record_size);
}

bool start_thread(system::Task& task) {
  return !is_refused({Need::thread}) && system::start_thread(task);
}

int vector_lanes() { return std::min(support::lane_limit, system::vector_lanes()); }

}  // namespace zevevar::machine
