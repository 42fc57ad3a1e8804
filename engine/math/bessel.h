#pragma once

namespace zevevar {

struct Bessel {
  double j0;
  double y0;
};

/// The Bessel functions of order 0 for x > 0, to about 1e-7: approximations 9.4.1 to 9.4.3 of
/// Abramowitz and Stegun's Handbook of Mathematical Functions.
Bessel bessel_functions(double x);

}  // namespace zevevar
