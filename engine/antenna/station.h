/// The ground station: its settings and its one or two antenna arrays.
#pragma once

#include <cstddef>
#include <vector>

#include "common/field_record.h"
#include "common/vec3.h"
#include "engine/antenna/pattern.h"

namespace zevevar {

/// A choice's value is its letter in the deck.
enum class SystemType : char { glide_slope = 'G', localizer = 'L' };
/// Whether a plate is lit by each array as a whole (far) or by each element (near).
enum class FarFieldCode : char { automatic = 'A', far_field = 'F', near_field = 'N' };
enum class GroundCode : char { free_space = 'F', reflecting = 'G' };

struct SystemSettings {
  SystemType system_type = SystemType::localizer;
  bool two_frequency = false;
  FarFieldCode far_field_code = FarFieldCode::automatic;
  GroundCode ground_code = GroundCode::reflecting;  ///< Governs the incident field only.
  double centre_wavelength = 0;
  double capture_response = 1;    ///< The receiver's response to the clearance carrier.
  double far_field_distance = 0;  ///< The largest 2 D^2 / wavelength of any array read so far.
};

struct Element {
  Vec3 position;
  Signal excitation;  ///< As radiated: mutual coupling is included.
};

struct ArrayRecord {
  std::vector<Element> elements;  ///< None if the deck does not describe the array.
  Vec3 centroid{};
  double wavelength = 0;
  double wavenumber = 0;  ///< Radians per foot.
  PatternRecord pattern;
};

struct Station {
  SystemSettings settings;
  PerArray<ArrayRecord> arrays;
};

/// 1 for the course array alone, 2 with the clearance array.
inline std::size_t arrays_in_use(const Station& station) {
  return station.settings.two_frequency ? 2 : 1;
}

/// The factor with which an array's fields enter a record.
inline double receiver_response(const Station& station, std::size_t array) {
  return array == clearance ? station.settings.capture_response : 1;
}

}  // namespace zevevar
