/// How finely an obstacle is cut into facets or segments.
#pragma once

#include <cmath>

#include "engine/antenna/station.h"

namespace zevevar {

/// The most facets or segments of one obstacle. Their size shrinks with the distance from the
/// antennas, so one that touches an element would ask for some 1e13, and could not be stopped.
inline constexpr int max_pieces = 10'000'000;

/// How many pieces make up `length` at `distance` from the antennas, if more than `per_radius` of
/// them must fit into the Fresnel radius, sqrt(wavelength x distance). It may be huge or not
/// finite.
inline double count_pieces(const Station& station, double length, double distance,
                           double per_radius) {
  const double fresnel_radius = std::sqrt(station.arrays[course].wavelength * distance);
  return std::trunc(length / (fresnel_radius / per_radius)) + 1;
}

}  // namespace zevevar
