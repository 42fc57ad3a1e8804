/// A machine that turns down what a test tells it to. It takes the place of
/// common/platform/machine.cpp.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace support {

enum class Need { memory, records, open, read, write, close, rename, thread };

struct Request {
  Need need;
  std::string_view path{};      ///< Of the file concerned.
  std::size_t record_size = 0;  ///< This and the count are for `Need::records`.
  std::size_t count = 0;
};

/// While it lives, the machine turns down each request for which `refuses` is true. Make and
/// destroy it between runs only.
class Faults {
 public:
  explicit Faults(std::function<bool(const Request&)> refuses);
  ~Faults();
  Faults(const Faults&) = delete;
  Faults& operator=(const Faults&) = delete;
};

bool is_refused(const Request& request);

/// Makes the processor seem to have no more than this.
void limit_vector_lanes(int lanes);

int open_streams();

}  // namespace support
