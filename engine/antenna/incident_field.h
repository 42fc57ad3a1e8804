/// The field that the arrays radiate. It is not finite on an element.
#pragma once

#include "engine/antenna/station.h"
#include "engine/math/functions.h"

namespace zevevar {

template <class Real>
BasicSignal<Real> spherical_wave(const Element& element, double wavenumber,
                                 const BasicVec3<Real>& point) {
  const Real range = length(point - broadcast<BasicVec3<Real>>(element.position));
  return (cis(wavenumber * range) / range) * broadcast<BasicSignal<Real>>(element.excitation);
}

template <class Real>
Real pattern_factor(const PatternRecord& pattern, Vec3 source, const BasicVec3<Real>& point) {
  return gather<Real>([&](std::size_t lane) {
    return element_pattern(pattern, lane_of<Vec3>(point, lane) - source);
  });
}

/// The direct field of one element, with the pattern factor for the direction from that element.
template <class Real>
BasicSignal<Real> element_field(const ArrayRecord& array, const Element& element,
                                const BasicVec3<Real>& point) {
  return pattern_factor(array.pattern, element.position, point) *
         spherical_wave(element, array.wavenumber, point);
}

/// The direct field of all the elements, with one pattern factor for the direction from the
/// centroid.
template <class Real>
BasicSignal<Real> direct_array_field(const ArrayRecord& array, const BasicVec3<Real>& point) {
  BasicSignal<Real> sum{};
  for (const Element& element : array.elements) {
    sum += spherical_wave(element, array.wavenumber, point);
  }
  return pattern_factor(array.pattern, array.centroid, point) * sum;
}

struct FieldParts {
  Signal direct;
  Signal image;  ///< From the sources' ground images, with the factor -1; 0 in free space.
};

FieldParts array_field(const ArrayRecord& array, GroundCode ground, Vec3 point);

/// The least distance from any element in use to a scatterer's ends or their midpoint. It is at
/// least `distance_floor`, and 1e20 if there is no element.
double min_source_distance(const Station& station, Vec3 end1, Vec3 end2);

}  // namespace zevevar
