/// A plate in one position: its grid of facets, and the sources that light it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/platform/file.h"
#include "engine/antenna/incident_field.h"
#include "engine/antenna/station.h"
#include "engine/scatter/reflection.h"
#include "engine/scatter/scatterer.h"

namespace zevevar {

template <class Real>
struct Facet {
  BasicVec3<Real> centre;
  BasicComplex<Real> azimuth;  ///< As its cosine and sine.
  BasicComplex<Real> tilt;     ///< As its cosine and sine.
  Real width;
  Real height;
};

enum class Illumination { whole_array, per_element };

struct FacetGrid {
  std::size_t rows;
  std::size_t columns;
  Facet<double> corner;  ///< Every facet's size and attitude, centred on the plate's end 1.
  Vec3 column_step;
  Vec3 row_step;
  Illumination illumination;
};

/// Facets small enough for the incident wave to be plane across each; nothing, after logging an
/// error, if that takes too many.
std::optional<FacetGrid> make_facet_grid(const Station& station, const ScattererRecord& plate,
                                         int plate_number, File& log);

Facet<double> facet_at(const FacetGrid& grid, std::size_t row, std::size_t column);

/// One element, or a whole array seen from its centroid.
struct Source {
  Vec3 position;
  const Element* element;  ///< Null for a whole array.
};

/// One array's wave, as it concerns one plate.
struct PlateLight {
  std::size_t array;
  const ArrayRecord* record;
  std::vector<Source> sources;  ///< At least one.
  Medium medium;
  /// The facet scale, +-1 / (2 wavelength), times the receiver's response to the array.
  double scale;
};

/// One for each array that is in use and has elements.
std::vector<PlateLight> plate_lights(const Station& station, const ScattererRecord& plate,
                                     Illumination illumination);

std::int64_t count_sources(const std::vector<PlateLight>& lights);

/// The source's direct field.
template <class Real>
BasicSignal<Real> source_field(const PlateLight& light, const Source& source,
                               const BasicVec3<Real>& point) {
  return source.element != nullptr ? element_field(*light.record, *source.element, point)
                                   : direct_array_field(*light.record, point);
}

/// How often a source has been found to lie behind the plate.
struct FacingCount {
  std::int64_t examined = 0;
  std::int64_t not_facing = 0;
};

inline double percent_not_facing(const FacingCount& count) {
  return 100 * static_cast<double>(count.not_facing) / static_cast<double>(count.examined);
}

}  // namespace zevevar
