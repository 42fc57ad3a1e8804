/*
 * Cuts a plate into equal facets and lists the sources that light it. The distance from the
 * antennas sets both the facets' size and whether an array acts as one source or as its separate
 * elements; the grid carries that choice, and the caller hands it on to plate_lights(). A grid
 * stores one facet and two steps, from which facet_at() works out the others on demand. The lights
 * point into the station, which must outlive them unchanged.
 */
#include "engine/scatter/plate.h"

#include "common/text/print.h"
#include "common/units.h"
#include "engine/antenna/incident_field.h"
#include "engine/scatter/pieces.h"

namespace zevevar {
namespace {

/// Across a facet that is this many times smaller than the Fresnel radius, sqrt(wavelength x
/// distance), the wave front's curvature amounts to 7 degrees.
constexpr double facets_per_fresnel_radius = 2.5;

// At exactly the far-field distance the automatic code already takes the whole array.
Illumination choose_illumination(const SystemSettings& settings, double distance) {
  const bool near_field = settings.system_type == SystemType::glide_slope ||
                          settings.far_field_code == FarFieldCode::near_field ||
                          (settings.far_field_code == FarFieldCode::automatic &&
                           settings.far_field_distance > distance);
  return near_field ? Illumination::per_element : Illumination::whole_array;
}

std::vector<Source> list_sources(const ArrayRecord& array, Illumination illumination) {
  if (illumination == Illumination::whole_array) return {{array.centroid, nullptr}};
  std::vector<Source> sources;
  sources.reserve(array.elements.size());
  for (const Element& element : array.elements) sources.push_back({element.position, &element});
  return sources;
}

}  // namespace

std::optional<FacetGrid> make_facet_grid(const Station& station, const ScattererRecord& plate,
                                         int plate_number, File& log) {
  const double distance = min_source_distance(station, plate.end1, plate.end2);
  // With a Fresnel radius of 10, a facet may measure up to 10 / 2.5 = 4, so a length of 30 gives
  // trunc(7.5) + 1 = 8 columns of 3.75.
  const double columns =
      count_pieces(station, plate.horizontal_length, distance, facets_per_fresnel_radius);
  const double rows =
      count_pieces(station, plate.plate_height, distance, facets_per_fresnel_radius);
  // Tested while still in floating point, since converting a huge value to an integer is
  // undefined. The negated form also rejects a NaN.
  if (!(rows * columns <= max_pieces)) {
    print(log, "ERROR! Reflective plate %d needs %.15g facets. Limit: %d\n", plate_number,
          rows * columns, max_pieces);
    return std::nullopt;
  }

  const Facet<double> corner{plate.end1, polar(1, plate.azimuth), polar(1, plate.tilt),
                             plate.horizontal_length / columns, plate.plate_height / rows};
  const auto [cos_azimuth, sin_azimuth] = corner.azimuth;
  const auto [cos_tilt, sin_tilt] = corner.tilt;
  // A unit vector up the slope. At azimuth 0 it is (0, sin tilt, cos tilt), which leans away from
  // the face.
  const Vec3 up{-sin_tilt * sin_azimuth, sin_tilt * cos_azimuth, cos_tilt};
  return FacetGrid{.rows = static_cast<std::size_t>(rows),
                   .columns = static_cast<std::size_t>(columns),
                   .corner = corner,
                   .column_step = (plate.end2 - plate.end1) / columns,
                   .row_step = corner.height * up,
                   .illumination = choose_illumination(station.settings, distance)};
}

Facet<double> facet_at(const FacetGrid& grid, std::size_t row, std::size_t column) {
  Facet<double> facet = grid.corner;
  // The corner is centred on end 1, so the halves move the centre inside: of 8 columns, the first
  // lies 0.5 steps along and the last 7.5.
  facet.centre = facet.centre + (static_cast<double>(column) + 0.5) * grid.column_step +
                 (static_cast<double>(row) + 0.5) * grid.row_step;
  return facet;
}

std::vector<PlateLight> plate_lights(const Station& station, const ScattererRecord& plate,
                                     Illumination illumination) {
  const double sign = plate.mode == ScattererMode::sign_reversed ? -1 : 1;
  std::vector<PlateLight> lights;
  for (std::size_t array = 0; array < arrays_in_use(station); ++array) {
    const ArrayRecord& record = station.arrays[array];
    // A skipped array leaves a gap, so a light's place in the list may differ from its array
    // number.
    if (record.elements.empty()) continue;
    lights.push_back({.array = array,
                      .record = &record,
                      .sources = list_sources(record, illumination),
                      .medium = medium_at(*plate.material, record.wavenumber * speed_of_light),
                      .scale = receiver_response(station, array) * sign / (2 * record.wavelength)});
  }
  return lights;
}

std::int64_t count_sources(const std::vector<PlateLight>& lights) {
  std::int64_t count = 0;
  for (const PlateLight& light : lights) count += std::ssize(light.sources);
  return count;
}

}  // namespace zevevar
