/*
 * Evaluates J0 and Y0 together, from one pair of polynomial fits up to x = 3 and another above it,
 * so that each branch shares work between the two values.
 */
#include "engine/math/bessel.h"

#include <array>
#include <cmath>

#include "common/units.h"
#include "engine/math/functions.h"

namespace zevevar {
namespace {

// In powers of (x/3)^2, for x up to 3.
constexpr std::array j0_terms{1.0,       -2.2499997, 1.2656208, -0.3163866,
                              0.0444479, -0.0039444, 0.0002100};
constexpr std::array y0_terms{0.36746691,  0.60559366, -0.74350384, 0.25300117,
                              -0.04261214, 0.00427916, -0.00024846};

// In powers of 3/x, for x above 3.
constexpr std::array f0_terms{0.79788456, -0.00000077, -0.00552740, -0.00009512,
                              0.00137237, -0.00072805, 0.00014476};
constexpr std::array theta0_terms{-0.78539816, -0.04166397, -0.00003954, 0.00262573,
                                  -0.00054125, -0.00029333, 0.00013558};

}  // namespace

Bessel bessel_functions(double x) {
  if (x <= 3) {
    const double square = (x / 3) * (x / 3);
    const double j0 = polynomial(j0_terms, square);
    // Dividing by half_pi gives the factor 2/pi of the logarithmic term, which reuses j0.
    return {j0, std::log(0.5 * x) * j0 / half_pi + polynomial(y0_terms, square)};
  }
  const double f0 = polynomial(f0_terms, 3 / x);
  const double theta0 = x + polynomial(theta0_terms, 3 / x);
  // Both functions share the modulus f0 / sqrt(x) and the phase theta0: the cosine part is J0, the
  // sine part Y0.
  const Complex hankel = polar(f0 / std::sqrt(x), theta0);
  return {hankel.re, hankel.im};
}

}  // namespace zevevar
