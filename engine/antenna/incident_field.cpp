/*
 * Finds an array's field at a point, split into direct and ground-reflected parts, and the least
 * distance from the elements to a scatterer, sampled at three points.
 */
#include "engine/antenna/incident_field.h"

#include <algorithm>

#include "engine/math/ray.h"

namespace zevevar {

FieldParts array_field(const ArrayRecord& array, GroundCode ground, Vec3 point) {
  FieldParts parts{};
  if (array.elements.empty()) return parts;
  parts.direct = direct_array_field(array, point);
  if (ground == GroundCode::reflecting) {
    // An element is as far from the point's mirror image as its own image is from the point, so
    // mirroring the point stands in for mirroring the sources.
    parts.image = -1.0 * direct_array_field(array, ground_image(point));
  }
  return parts;
}

double min_source_distance(const Station& station, Vec3 end1, Vec3 end2) {
  double least = 1e20;
  for (std::size_t array = 0; array < arrays_in_use(station); ++array) {
    for (const Element& element : station.arrays[array].elements) {
      for (const Vec3& point : {0.5 * (end1 + end2), end1, end2}) {
        least = std::min(least, length(point - element.position));
      }
    }
  }
  return std::max(least, distance_floor);
}

}  // namespace zevevar
