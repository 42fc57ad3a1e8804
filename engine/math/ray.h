#pragma once

#include "common/complex.h"
#include "common/vec3.h"
#include "engine/math/pack.h"

namespace zevevar {

/// No distance that serves as a divisor is taken smaller than this, in feet.
inline constexpr double distance_floor = 1e-10;

/// A straight path, seen from a scatterer that lies along some azimuth.
template <class Real>
struct Ray {
  Real ground_range;
  Real range;
  Real rho;     ///< Cosine of the elevation.
  Real dz;      ///< Sine of the elevation.
  Real along;   ///< Cosine of the bearing from the scatterer's azimuth.
  Real normal;  ///< Sine of that bearing: positive for a ray that crosses from right to left.
};

/// `azimuth` is the scatterer's, as its cosine and sine.
template <class Real>
Ray<Real> trace_ray(const BasicVec3<Real>& from, const BasicVec3<Real>& to,
                    const BasicComplex<Real>& azimuth) {
  const BasicVec3<Real> path = to - from;
  const Real horizontal = sqrt(path.x * path.x + path.y * path.y);
  const Real ground_range = select(horizontal < distance_floor, Real(distance_floor), horizontal);
  const Real range = sqrt(ground_range * ground_range + path.z * path.z);
  const BasicComplex<Real> bearing = BasicComplex<Real>{path.x, path.y} * conj(azimuth);
  return {.ground_range = ground_range,
          .range = range,
          .rho = ground_range / range,
          .dz = path.z / range,
          .along = bearing.re / ground_range,
          .normal = bearing.im / ground_range};
}

}  // namespace zevevar
