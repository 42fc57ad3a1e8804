/// Where the aircraft and a moving scatterer are at each observation point.
#pragma once

#include <cstddef>

#include "common/vec3.h"

namespace zevevar {

template <class Real>
struct BasicFlightPoint {
  BasicVec3<Real> position;
  BasicVec3<Real> velocity;
};

using FlightPoint = BasicFlightPoint<double>;

struct FlightProfile {
  std::size_t point_count = 0;
  double sample_time = 0;    ///< Mean time from one point to the next.
  double time_constant = 0;  ///< Of the indicator filter.
};

struct ScattererState {
  Vec3 position;
  Vec3 velocity;
  double heading;  ///< In the sense of an azimuth.
};

}  // namespace zevevar
