/// Elementary functions over a double or a pack.
#pragma once

#include <array>
#include <cstddef>

#include "common/complex.h"
#include "engine/math/pack.h"

namespace zevevar {

/// c[0] + c[1] x + c[2] x^2 + ...
template <class Real, std::size_t terms>
Real polynomial(const std::array<double, terms>& c, const Real& x) {
  // The even and the odd terms make two short chains that the processor can overlap.
  const Real square = x * x;
  const auto every_other = [&](std::size_t last) {
    Real sum = c[last];
    for (std::size_t i = last; i >= 2; i -= 2) sum = sum * square + c[i - 2];
    return sum;
  };
  return every_other((terms - 1) / 2 * 2) + x * every_other(terms / 2 * 2 - 1);
}

template <class Real>
BasicComplex<Real> select(const Mask<Real>& condition, const BasicComplex<Real>& yes,
                          const BasicComplex<Real>& no) {
  return {select(condition, yes.re, no.re), select(condition, yes.im, no.im)};
}

/// |z| without the care of hypot, which no field needs: right from 1e-150 to 1e150.
template <class Real>
Real magnitude(const BasicComplex<Real>& z) {
  return sqrt(norm(z));
}

/// The square root whose real part is not negative.
template <class Real>
BasicComplex<Real> principal_root(const BasicComplex<Real>& z) {
  // The larger part comes from a sum and the smaller from a quotient, so that nothing cancels.
  const Real larger = sqrt(0.5 * (magnitude(z) + abs(z.re)));
  const Real smaller = select(larger > 0.0, 0.5 * abs(z.im) / larger, Real(0));
  const Real im = select(z.re < 0.0, larger, smaller);
  return {select(z.re < 0.0, smaller, larger), select(z.im < 0.0, -im, im)};
}

/// The nearest whole number, for |x| below 2^51: at the size of the sum, doubles lie 1 apart.
template <class Real>
Real nearest_integer(const Real& x) {
  constexpr double shift = 0x1.8p52;
  return (x + shift) - shift;
}

/// e^{j angle}: the cosine and sine together, each within 3e-16 for angles up to 1e8 radians, which
/// is thousands of miles of path. Larger ones leave by the standard library.
template <class Real>
BasicComplex<Real> cis(const Real& angle) {
  constexpr double fast_limit = 1e8;
  // A quarter turn in three pieces. The first two are so short that their products with a count
  // below 2^26 are exact.
  constexpr std::array quarter_turn{0x1.921fb54p0, 0x1.10b461p-30, 0x1.a62633145c06ep-58};
  constexpr double quarters_per_radian = 0.6366197723675814;
  // Taylor series in the square of the angle; the next terms are below 5e-17 up to 45 degrees.
  constexpr std::array cosine{1.0,
                              -1.0 / 2,
                              1.0 / 24,
                              -1.0 / 720,
                              1.0 / 40320,
                              -1.0 / 3628800,
                              1.0 / 479001600,
                              -1.0 / 87178291200,
                              1.0 / 20922789888000};
  constexpr std::array sine{1.0,          -1.0 / 6,        1.0 / 120,        -1.0 / 5040,
                            1.0 / 362880, -1.0 / 39916800, 1.0 / 6227020800, -1.0 / 1307674368000};

  const Real quarters = nearest_integer(angle * quarters_per_radian);
  const Real rest =
      angle - quarters * quarter_turn[0] - quarters * quarter_turn[1] - quarters * quarter_turn[2];
  const Real square = rest * rest;
  const BasicComplex<Real> within_quadrant{polynomial(cosine, square),
                                           rest * polynomial(sine, square)};
  const Real q = quarters - 4.0 * nearest_integer(0.25 * quarters);  // From -2 to 2.
  const BasicComplex<Real> j_to_the_q{1.0 - abs(q), q * (2.0 - abs(q))};
  BasicComplex<Real> fast = j_to_the_q * within_quadrant;

  const Mask<Real> too_large = abs(angle) > fast_limit;
  if (!any(too_large)) [[likely]]
    return fast;
  const auto slow = [&](std::size_t lane) { return polar(1, lane_of<double>(angle, lane)); };
  return select(too_large, gather<BasicComplex<Real>>(slow), fast);
}

/// An angle that carries its cosine and sine. Sums and differences follow by angle addition, so a
/// source's term and an observer's term each cost one sine, however many pairs they form.
template <class Real>
struct Phase {
  Real angle;
  BasicComplex<Real> phasor;

  friend Phase operator+(const Phase& a, const Phase& b) {
    return {a.angle + b.angle, a.phasor * b.phasor};
  }
  friend Phase operator-(const Phase& a, const Phase& b) {
    return {a.angle - b.angle, a.phasor * conj(b.phasor)};
  }
};

template <class Real>
Phase<Real> phase(const Real& angle) {
  return {angle, cis(angle)};
}

/// sin(x)/x, and 1 at 0.
template <class Real>
Real sinc(const Phase<Real>& x) {
  // Below this the two-term series is exact in a double; above it the quotient is within 1e-11 even
  // for a sine that comes from angle addition.
  constexpr double series_limit = 1e-4;
  const Real quotient = x.phasor.im / x.angle;
  const Mask<Real> small = abs(x.angle) < series_limit;
  if (!any(small)) [[likely]]
    return quotient;
  return select(small, 1.0 - x.angle * x.angle / 6.0, quotient);
}

}  // namespace zevevar
