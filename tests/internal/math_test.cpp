/*
 * Compares the engine's phase, root and Bessel functions with the standard library, and its random
 * numbers with the known moments of the normal distribution. Arguments are swept geometrically or
 * picked near awkward places such as branch cuts and cancelling phases. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/math/bessel.h"
#include "engine/math/functions.h"
#include "engine/math/gauss_random.h"

namespace zevevar {
namespace {

TEST(Math, CisIsWithinItsStatedErrorOnBothSidesOfItsFastRange) {
  for (int i = 0; i < 20000; ++i) {
    const double size = 1e-3 * std::pow(1.0018, i);  // Up to 4e12.
    // The standard library is itself off by a rounding, and on Windows its pi has only 66 bits.
    const double tolerance = 3e-16 + 1.2e-16 + 3e-21 * size;
    // A whole number of quarter turns puts the sine or cosine next to zero, where an error in
    // reducing the angle shows most. A size of 3.2, for example, gives 3 quarter turns, about
    // 4.712.
    const double quarter_turns = std::round(size) * std::numbers::pi / 2;
    const std::array angles{size, -size, quarter_turns, 0.5};
    std::array<Complex, 4> results{};
    with_widest_pack([&]<class Real>() {
      // Each angle takes its turn in lane 0, the one read back, beside neighbours of other sizes.
      // With first = 1, four lanes hold -size, quarter_turns, 0.5 and size.
      for (std::size_t first = 0; first < angles.size(); ++first) {
        const auto mixed =
            gather<Real>([&](std::size_t lane) { return angles[(first + lane) % 4]; });
        results[first] = lane_of<Complex>(cis(mixed), 0);
      }
    });
    for (std::size_t j = 0; j < angles.size(); ++j) {
      ASSERT_NEAR(results[j].re, std::cos(angles[j]), tolerance) << angles[j];
      ASSERT_NEAR(results[j].im, std::sin(angles[j]), tolerance) << angles[j];
    }
  }
  EXPECT_TRUE(std::isnan(cis(HUGE_VAL).re) && std::isnan(cis(std::nan("")).im));
}

TEST(Math, SincKeepsItsPrecisionWhereTwoPhasesCancel) {
  for (const double gap : {0.0, 1e-12, 0.99e-4, 1.01e-4, -1e-3, 2.0}) {
    const Phase<double> difference = phase(40 + gap) - phase(40.0);
    // The expected value uses the angle actually obtained, since 40 + gap is rounded before the
    // subtraction.
    const double x = difference.angle;
    EXPECT_NEAR(sinc(difference), x == 0 ? 1 : std::sin(x) / x, 1e-11) << gap;
  }
}

TEST(Math, PrincipalRootAgreesWithTheStandardLibraryInEveryQuadrant) {
  // The root of -3 + 4i is 1 + 2i. The point -4 lies on the branch cut and must give 2i.
  for (const Complex z : {Complex{3, 4}, {-3, 4}, {-3, -4}, {1, -1e-12}, {-4, 0}, {0, 0}}) {
    const std::complex<double> expected = std::sqrt(std::complex(z.re, z.im));
    EXPECT_DOUBLE_EQ(principal_root(z).re, expected.real());
    EXPECT_DOUBLE_EQ(principal_root(z).im, expected.imag());
  }
}

TEST(Math, BesselFunctionsAgreeWithTheStandardLibrary) {
  for (int i = 0; i < 1400; ++i) {
    const double x = 1e-4 * std::pow(1.01, i);  // Up to 110.
    ASSERT_NEAR(bessel_functions(x).j0, std::cyl_bessel_j(0, x), 1e-7) << x;
    ASSERT_NEAR(bessel_functions(x).y0, std::cyl_neumann(0, x), 1e-7) << x;
  }
}

TEST(Math, RandomDeviatesHaveTheMomentsOfTheStandardNormal) {
  constexpr int draws = 200000;
  RandomState state(1);
  std::array<double, 4> moments{};
  for (int i = 0; i < draws; ++i) {
    const double x = gauss_random(state);
    // moments[n] gathers the mean of x to the power n + 1.
    for (std::size_t n = 0; n < moments.size(); ++n) moments[n] += std::pow(x, n + 1) / draws;
  }
  // The mean of 200000 draws scatters by about 0.0022, so 0.01 allows some 4.5 standard
  // deviations. The seed is fixed, which keeps the result repeatable.
  EXPECT_NEAR(moments[0], 0, 0.01);
  EXPECT_NEAR(moments[1], 1, 0.02);
  EXPECT_NEAR(moments[3], 3, 0.1);
}

}  // namespace
}  // namespace zevevar
