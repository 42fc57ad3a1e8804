#pragma once

#include <optional>
#include <string_view>

#include "common/letters.h"
#include "common/units.h"
#include "engine/antenna/station.h"

namespace zevevar {

/// Feet per unit of length, if the field's letter is among those that the block allows.
inline std::optional<double> feet_per_unit(std::string_view field, std::string_view allowed,
                                           const SystemSettings& settings) {
  if (!is_one_of(field, allowed)) return std::nullopt;
  switch (letter_code(field)) {
    case 'I': return feet_per_inch;
    case 'M': return feet_per_metre;
    case 'N': return feet_per_nautical_mile;
    case 'W': return settings.centre_wavelength;
    default: return 1;
  }
}

}  // namespace zevevar
