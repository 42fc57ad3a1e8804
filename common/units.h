/// Constants and unit factors. Inside the library lengths are in feet, times in seconds and angles
/// in radians, unless a name says otherwise.
#pragma once

#include <cmath>

namespace zevevar {

/// The model's pi has twelve digits. Stored results rest on it: over a path of miles, the
/// full-precision value would move a phase in the eighth digit.
inline constexpr double pi = 3.14159265359;
inline constexpr double two_pi = 6.28318530718;
inline constexpr double half_pi = 1.570796326795;
inline constexpr double radians_per_degree = 0.017453292519944444;

inline constexpr double feet_per_inch = 0.08333333333333333;
inline constexpr double feet_per_metre = 3.280839895013123;
inline constexpr double feet_per_nautical_mile = 6076;
inline constexpr double feet_per_second_per_knot = 1.6877777777777778;

/// Feet per second.
inline constexpr double speed_of_light = 983571056.4304461;

/// The amplitude that a level in decibels stands for.
inline double from_decibels(double level) { return std::pow(10, level / 20); }

/// The same direction as an angle from -180 to 180 degrees. Both ends stay as they are.
inline double wrap_degrees(double angle) {
  if (std::abs(angle) >= 360) angle = std::fmod(angle, 360);
  if (angle < -180) return angle + 360;
  return angle > 180 ? angle - 360 : angle;
}

}  // namespace zevevar
