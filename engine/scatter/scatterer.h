#pragma once

#include <optional>

#include "common/vec3.h"

namespace zevevar {

/// In SI units.
struct Material {
  double mu;     ///< Permeability, henry per metre.
  double eps;    ///< Permittivity, farad per metre.
  double sigma;  ///< Conductivity, siemens per metre.
};

/// Any other value acts as `normal`.
enum class ScattererMode { normal = 0, sign_reversed = 1, skipped = 2 };

/// A plate or a wire. A plate's ends are those of its lower edge, which is level; going from end 1
/// to end 2, its face is on the right.
struct ScattererRecord {
  Vec3 end1{};
  Vec3 end2{};
  double horizontal_length = 0;
  double azimuth = 0;  ///< From end 1 to end 2.
  double tilt = 0;     ///< From the vertical. A plate with a positive tilt leans back.
  ScattererMode mode = ScattererMode::normal;

  double plate_height = 0;  ///< Measured along the plate.
  bool two_sided = false;   ///< The plate also scatters to observers behind it.
  std::optional<Material> material;

  double wire_length = 0;
  double wire_radius = 0;
};

}  // namespace zevevar
