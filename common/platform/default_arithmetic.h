#pragma once

#include <cfenv>

namespace zevevar {

/// While it lives, the thread rounds to nearest and traps no floating-point exception, whatever the
/// host has set. The library lets infinities and NaNs arise and tests for them afterwards.
class DefaultArithmetic {
 public:
  DefaultArithmetic() {
    std::feholdexcept(&hosts_);
    std::fesetround(FE_TONEAREST);
  }
  ~DefaultArithmetic() { std::fesetenv(&hosts_); }
  DefaultArithmetic(const DefaultArithmetic&) = delete;
  DefaultArithmetic& operator=(const DefaultArithmetic&) = delete;

 private:
  std::fenv_t hosts_{};
};

}  // namespace zevevar
