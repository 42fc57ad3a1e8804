/// A global `operator new` that keeps count, and asks the faulty machine for `Need::memory`.
#pragma once

#include <cstddef>

namespace support {

std::size_t bytes_in_use();
/// The most that has been in use since the previous call.
std::size_t take_peak_bytes();

}  // namespace support
