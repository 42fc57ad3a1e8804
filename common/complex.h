/// Complex numbers over any real type, so that one formula serves a double and a pack of them.
#pragma once

#include <cmath>

namespace zevevar {

// Builds complex arithmetic from the real type's own operators, so a pack works through the same
// formulas as a double. Nothing converts a real number implicitly: mixed operations need the
// overload for that operand order, as in x * z or z / x. Division runs through conj, norm and the
// mixed overload, while += runs through +.
template <class Real>
struct BasicComplex {
  Real re;
  Real im;

  friend BasicComplex operator-(const BasicComplex& z) { return {-z.re, -z.im}; }
  friend BasicComplex operator+(const BasicComplex& a, const BasicComplex& b) {
    return {a.re + b.re, a.im + b.im};
  }
  friend BasicComplex operator-(const BasicComplex& a, const BasicComplex& b) {
    return {a.re - b.re, a.im - b.im};
  }
  friend BasicComplex operator*(const BasicComplex& a, const BasicComplex& b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
  }
  // For 1 / 2j the product with the conjugate is -2j and the norm 4, giving -0.5j. A zero divisor
  // gives NaN in both parts.
  friend BasicComplex operator/(const BasicComplex& a, const BasicComplex& b) {
    return a * conj(b) / norm(b);
  }

  friend BasicComplex operator+(const BasicComplex& z, const Real& x) { return {z.re + x, z.im}; }
  friend BasicComplex operator-(const BasicComplex& z, const Real& x) { return {z.re - x, z.im}; }
  friend BasicComplex operator-(const Real& x, const BasicComplex& z) { return {x - z.re, -z.im}; }
  friend BasicComplex operator*(const Real& x, const BasicComplex& z) {
    return {x * z.re, x * z.im};
  }
  friend BasicComplex operator/(const BasicComplex& z, const Real& x) {
    return {z.re / x, z.im / x};
  }

  BasicComplex& operator+=(const BasicComplex& z) { return *this = *this + z; }

  friend BasicComplex conj(const BasicComplex& z) { return {z.re, -z.im}; }
  friend BasicComplex times_j(const BasicComplex& z) { return {-z.im, z.re}; }
  /// The square of the magnitude.
  friend Real norm(const BasicComplex& z) { return z.re * z.re + z.im * z.im; }
};

using Complex = BasicComplex<double>;

// Hypot avoids the overflow that squaring large parts in norm could cause.
inline double modulus(Complex z) { return std::hypot(z.re, z.im); }

// The angle is in radians.
inline Complex polar(double magnitude, double angle) {
  return {magnitude * std::cos(angle), magnitude * std::sin(angle)};
}

}  // namespace zevevar
