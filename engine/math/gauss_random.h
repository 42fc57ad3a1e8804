#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>

namespace zevevar {

/// A generator of our own, so that the host's `rand` is left alone.
struct RandomState {
  explicit RandomState(std::uint32_t seed) : engine(seed) {}

  std::mt19937 engine;
  std::optional<double> held;  ///< Deviates are drawn in pairs.
};

/// A standard normal deviate, by the polar method from 15-bit integers.
inline double gauss_random(RandomState& state) {
  if (const std::optional<double> held = std::exchange(state.held, std::nullopt)) return *held;
  const auto uniform = [&] { return 2.0 * static_cast<double>(state.engine() >> 17) / 32768 - 1; };
  while (true) {
    const double u1 = uniform();
    const double u2 = uniform();
    const double s = u1 * u1 + u2 * u2;
    if (s >= 1 || s == 0) continue;
    const double factor = std::sqrt(-2 * std::log(s) / s);
    state.held = factor * u2;
    return factor * u1;
  }
}

}  // namespace zevevar
