/*
 * Gives the relative field of an antenna element in a direction, from a formula or an interpolated
 * table. element_pattern turns the direction into an azimuth about the pattern's axis and chooses
 * the method. The built-in tables cover half the circle, so they have to pass through
 * complete_table before look_up can use them.
 */
#include "engine/antenna/pattern.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"
#include "engine/math/functions.h"

namespace zevevar {
namespace {

double look_up(const PatternTable& table, double azimuth) {
  const double angle = wrap_degrees(-azimuth / radians_per_degree);
  // The search leaves out both end points, so in a table of at least two points `above` is a real
  // point with a neighbour below it.
  const auto above =
      std::ranges::lower_bound(table.begin() + 1, table.end() - 1, angle, {}, &PatternPoint::angle);
  const auto below = above - 1;
  const double span = above->angle - below->angle;
  if (span == 0) return below->value;
  // In table_f, 12.5 degrees lies midway between 0.848 and 0.562 and gives 0.705.
  return below->value + (above->value - below->value) * (angle - below->angle) / span;
}

/// |sinc(2 pi t)|^1.5, where sin t = sin(azimuth) sin(elevation).
double glide_slope_pattern(double azimuth, Vec3 direction) {
  // Both sides of the triangle are scaled by the direction's length, which spares the elevation.
  const Complex bearing = cis(azimuth);
  const double opposite = bearing.im * direction.z;
  // The square of this is the direction's squared length less `opposite` squared, so the two are
  // the legs of a right triangle with the direction as hypotenuse.
  const double adjacent = length(Vec3{direction.x, direction.y, bearing.re * direction.z});
  const double lobe = std::abs(sinc(phase(two_pi * std::atan2(opposite, adjacent))));
  return lobe * std::sqrt(lobe);
}

}  // namespace

// The built-in values have single precision; stored results rest on that.
PatternTable table_f() {
  return {{0, 1},       {2.5, 0.991F}, {5, 0.962F},  {7.5, 0.925F}, {10, 0.848F}, {15, 0.562F},
          {20, 0.316F}, {25, 0.178F},  {30, 0.178F}, {35, 0.211F},  {40, 0.211F}, {45, 0.18F},
          {50, 0.138F}, {55, 0.088F},  {60, 0.051F}, {65, 0},       {180, 0}};
}

PatternTable table_m() {
  return {{0, 1},         {1, 0.979F},  {2, 0.92F},   {3, 0.83F},   {4, 0.724F},    {5, 0.599F},
          {6, 0.465F},    {7, 0.354F},  {8, 0.259F},  {9, 0.175F},  {10, 0.115F},   {11, 0.069F},
          {12, 0.057F},   {13, 0.023F}, {14, 0.026F}, {16, 0.026F}, {17, 0.019F},   {18, 0.036F},
          {19, 0.023F},   {21, 0.03F},  {23, 0.021F}, {25, 0.003F}, {27.5, 0.009F}, {30.5, 0.005F},
          {32.5, 0.003F}, {34, 0.007F}, {35, 0},      {38, 0.003F}, {41, 0.003F},   {49, 0.002F},
          {50, 0},        {180, 0}};
}

PatternTable complete_table(PatternTable table) {
  const PatternPoint first = table.front();
  // -180 and 180 are the same direction, so a table that starts at -180 lends its first value to
  // the end. Otherwise the table closes with 0.
  if (table.back().angle < 180) table.push_back({180, first.angle == -180 ? first.value : 0});

  PatternTable complete;
  if (first.angle >= 0) {
    complete.assign(table.rbegin(), table.rend());
    for (PatternPoint& point : complete) point.angle = -point.angle;
    // The points (0, 1) and (10, 0.5) become -180, -10, 0, 10 and 180 degrees with the values 0,
    // 0.5, 1, 0.5 and 0. Without this step 0 degrees would come twice.
    if (first.angle == 0) complete.pop_back();
  } else if (first.angle > -180) {
    complete.push_back({-180, table.back().value});
  }
  complete.insert(complete.end(), table.begin(), table.end());
  return complete;
}

double element_pattern(const PatternRecord& pattern, Vec3 direction) {
  if (direction.x == 0 && direction.y == 0) return 1;
  const double azimuth = std::atan2(direction.y, direction.x) - pattern.orientation;
  if (pattern.kind == PatternKind::table) return look_up(pattern.table, azimuth);
  if (pattern.kind == PatternKind::dipole) return std::abs(cis(azimuth).re);
  return glide_slope_pattern(azimuth, direction);
}

}  // namespace zevevar
