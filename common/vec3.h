/// Points and directions. x runs along the course line from the antennas towards the approach, z is
/// the height above the ground plane, and y completes a right-handed frame. An azimuth is counted
/// from +x towards +y.
#pragma once

#include <cmath>

namespace zevevar {

/// `Real` is a double or a pack of them.
template <class Real>
struct BasicVec3 {
  Real x;
  Real y;
  Real z;

  friend BasicVec3 operator+(const BasicVec3& a, const BasicVec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend BasicVec3 operator-(const BasicVec3& a, const BasicVec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend BasicVec3 operator*(const Real& s, const BasicVec3& v) {
    return {s * v.x, s * v.y, s * v.z};
  }
  friend BasicVec3 operator/(const BasicVec3& v, const Real& s) {
    return {v.x / s, v.y / s, v.z / s};
  }

  friend Real dot(const BasicVec3& a, const BasicVec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  friend Real length(const BasicVec3& v) {
    using std::sqrt;
    return sqrt(dot(v, v));
  }
  /// The mirror image in the ground plane.
  friend BasicVec3 ground_image(const BasicVec3& v) { return {v.x, v.y, -v.z}; }
};

using Vec3 = BasicVec3<double>;

/// `v` turned about the z axis, from +x towards +y.
inline Vec3 turned(Vec3 v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

}  // namespace zevevar
