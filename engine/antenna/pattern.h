/// The radiation pattern that all the elements of an array share.
#pragma once

#include <vector>

#include "common/vec3.h"

namespace zevevar {

struct PatternPoint {
  double angle;  ///< Degrees from the orientation, against the sense of an azimuth.
  double value;  ///< Relative field, linear.
};
using PatternTable = std::vector<PatternPoint>;

enum class PatternKind { dipole, glide_slope, table };

struct PatternRecord {
  PatternKind kind = PatternKind::dipole;
  double orientation = 0;  ///< Azimuth of the pattern's 0-degree axis.
  PatternTable table;      ///< If there is one, it ascends from -180 or less to 180 or more.
};

/// The built-in patterns, from 0 to 180 degrees.
PatternTable table_f();
PatternTable table_m();

/// Extends an ascending table of at least one point to the full circle. One that has no negative
/// angle is mirrored.
PatternTable complete_table(PatternTable table);

/// The relative field towards `direction`, which has any length; 1 straight up or down.
double element_pattern(const PatternRecord& pattern, Vec3 direction);

}  // namespace zevevar
