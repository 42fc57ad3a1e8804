#pragma once

#include <cfenv>

#include "common/platform/processor.h"
#include "common/platform/system.h"

namespace zevevar {

/// Keeps the host's settings for this thread and the library's work apart, for as long as it lives.
/// Arithmetic rounds to nearest and traps nothing, since the library lets infinities and NaNs arise
/// and tests for them afterwards; and a failed write raises no signal.
class HostShield {
 public:
  HostShield() {
    std::fegetenv(&environment_);
    std::fesetenv(FE_DFL_ENV);
    system::set_vector_control(system::default_vector_control);
  }

  ~HostShield() {
    std::fesetenv(&environment_);
    system::set_vector_control(vector_control_);
    system::release_write_signals(signals_);
  }

  HostShield(const HostShield&) = delete;
  HostShield& operator=(const HostShield&) = delete;

 private:
  std::fenv_t environment_{};
  unsigned vector_control_ = system::vector_control();
  unsigned signals_ = system::hold_write_signals();
};

}  // namespace zevevar
