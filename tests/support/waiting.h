#pragma once

#include <chrono>
#include <thread>

#include "zevevar.h"

namespace support {

/// Polls until the run has ended, and returns its state.
inline int wait_for_end(int (*get_progress)(int*)) {
  while (get_progress(nullptr) == ZEVEVAR_RUNNING) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return get_progress(nullptr);
}

}  // namespace support
