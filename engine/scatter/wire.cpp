// A thin straight wire. Each segment carries the current that the incident wave would drive on an
// endless wire; on a short wire, a standing wave cancels that current at the two ends.

#include <cmath>
#include <optional>
#include <vector>

#include "common/text/print.h"
#include "engine/antenna/contribution.h"
#include "engine/antenna/incident_field.h"
#include "engine/math/bessel.h"
#include "engine/math/ray.h"
#include "engine/scatter/batch.h"
#include "engine/scatter/models.h"
#include "engine/scatter/pieces.h"

namespace zevevar {
namespace {

/// From this length on, in feet, the ends are neglected.
constexpr double long_wire_length = 200;
constexpr double segments_per_fresnel_radius = 5;

bool is_short(const ScattererRecord& wire) { return wire.wire_length < long_wire_length; }

/// The standing wave grows as 1/sin(kL). The rounding of a length given in half wavelengths leaves
/// that sine far below the threshold; a long wire never divides by it.
bool is_resonant(const ScattererRecord& wire, double k) {
  const double sine = std::sin(k * wire.wire_length);
  return is_short(wire) ? std::abs(sine) < 1e-9 : sine == 0;
}

struct Wire {
  const ScattererRecord& record;
  std::size_t segment_count;
  double segment_length;
  Vec3 segment_step;
  Complex azimuth;  ///< As its cosine and sine.
  Complex tilt;     ///< From the vertical, as its cosine and sine.
};

/// The cosine of the angle between a ray and the wire.
template <class Real>
Real cosine_to_wire(const Ray<Real>& ray, const BasicComplex<Real>& tilt) {
  return ray.rho * tilt.im * ray.along + ray.dz * tilt.re;
}

/// The part of an array's horizontally polarised field that lies along the wire.
FieldParts field_along_wire(const Wire& wire, const ArrayRecord& array, Vec3 point) {
  const double projection = trace_ray(array.centroid, point, wire.azimuth).normal * wire.tilt.im;
  const FieldParts field = array_field(array, GroundCode::reflecting, point);
  return {projection * field.direct, projection * field.image};
}

/// Of an endless cylinder; x is its radius times the wavenumber across it.
Complex scattering_coefficient(double x) {
  if (x == 0) return {};
  const Bessel bessel = bessel_functions(x);
  return Complex{0, 1} / Complex{pi * bessel.j0, -pi * bessel.y0};
}

/// What an array drives on a short wire from its ends. With L the wire's length and l a segment's,
/// alpha is k (L + l) / 2 and beta k (L - l) / 2.
template <class Real>
struct StandingWave {
  BasicSignal<Real> end1;
  BasicSignal<Real> end2;
  BasicComplex<Real> alpha;  ///< As its cosine and sine.
  BasicComplex<Real> beta;   ///< As its cosine and sine.
  Real resonance;            ///< k sin(kL)
};

StandingWave<double> standing_wave(const Wire& wire, const ArrayRecord& array) {
  const auto total_field = [&](Vec3 end) {
    const FieldParts field = field_along_wire(wire, array, end);
    return field.direct + field.image;
  };
  const double k = array.wavenumber;
  const double length = wire.record.wire_length;
  return {.end1 = total_field(wire.record.end1),
          .end2 = total_field(wire.record.end2),
          .alpha = cis(k * (length + wire.segment_length) / 2),
          .beta = cis(k * (length - wire.segment_length) / 2),
          .resonance = k * std::sin(k * length)};
}

/// A segment as one array lights it. Each `Phase` is half of what a wave gains along the segment.
template <class Real>
struct Segment {
  BasicVec3<Real> centre;
  BasicComplex<Real> azimuth;
  BasicComplex<Real> tilt;
  Real length;
  Real wavenumber;
  Phase<Real> direct_phase;
  Phase<Real> ground_phase;
  BasicSignal<Real> direct_field;
  BasicSignal<Real> ground_field;
  BasicComplex<Real> coefficient;  ///< With the receiver's response to the array.
};

Segment<double> light_segment(const Wire& wire, std::size_t index, const ArrayRecord& array,
                              double response) {
  const Vec3 centre = wire.record.end1 + (static_cast<double>(index) + 0.5) * wire.segment_step;
  const Ray<double> ray = trace_ray(array.centroid, centre, wire.azimuth);
  const FieldParts field = field_along_wire(wire, array, centre);
  const double k = array.wavenumber;
  const double half_length = k * wire.segment_length / 2;
  const double cos_inc = cosine_to_wire(ray, wire.tilt);
  // The array's image lies lower by this small angle.
  const double image_angle = 2 * array.centroid.z / ray.ground_range;
  const double electrical_radius = std::abs(ray.rho * ray.normal * k * wire.record.wire_radius);
  return {.centre = centre,
          .azimuth = wire.azimuth,
          .tilt = wire.tilt,
          .length = wire.segment_length,
          .wavenumber = k,
          .direct_phase = phase(half_length * cos_inc),
          .ground_phase = phase(half_length * (cos_inc + image_angle * wire.tilt.re)),
          .direct_field = field.direct,
          .ground_field = field.image,
          .coefficient = response * scattering_coefficient(electrical_radius)};
}

/// The standing wave, integrated along a segment towards an observer. `leaving` is half the phase
/// that the scattered wave gains along the segment.
template <class Real>
BasicSignal<Real> end_field_term(const StandingWave<Real>& wave, const Real& cos_sc,
                                 const Phase<Real>& leaving) {
  const BasicComplex<Real> integral =
      conj(leaving.phasor) * BasicComplex<Real>{wave.alpha.re, cos_sc * wave.alpha.im} -
      leaving.phasor * BasicComplex<Real>{wave.beta.re, cos_sc * wave.beta.im};
  const BasicComplex<Real> weight = integral / ((1.0 - cos_sc * cos_sc) * wave.resonance);
  return conj(weight) * wave.end1 + weight * wave.end2;
}

/// A long wire has no `ends`.
template <class Real>
BasicSignal<Real> segment_field(const Segment<Real>& segment,
                                const std::optional<StandingWave<Real>>& ends,
                                const BasicVec3<Real>& observer) {
  const Real& k = segment.wavenumber;
  const Ray<Real> ray = trace_ray(segment.centre, observer, segment.azimuth);
  const Real cos_sc = cosine_to_wire(ray, segment.tilt);
  // Nothing is radiated along the axis, where rounding leaves 1 - cos^2 at about 1e-15.
  const Mask<Real> on_axis = 1.0 - cos_sc * cos_sc < 1e-14;

  const Phase<Real> leaving = phase(0.5 * k * segment.length * cos_sc);
  BasicSignal<Real> current =
      (segment.length * sinc(segment.direct_phase - leaving)) * segment.direct_field +
      (segment.length * sinc(segment.ground_phase - leaving)) * segment.ground_field;
  if (ends) current += end_field_term(*ends, select(on_axis, Real(0), cos_sc), leaving);

  const Real polarisation = select(on_axis, Real(0), -segment.tilt.im * ray.normal);
  const BasicComplex<Real> wave = (polarisation / ray.range) * cis(k * ray.range);
  // 1 - e^{-2j psi}: the direct wave less the one off the ground.
  const auto [cos_psi, sin_psi] = cis(k * segment.centre.z * ray.dz);
  const BasicComplex<Real> ground_factor = (2.0 * sin_psi) * BasicComplex<Real>{sin_psi, cos_psi};
  return (segment.coefficient * wave * ground_factor) * current;
}

/// The whole wire, lit by both arrays, makes one contribution to each point.
template <class Real>
void scatter_wire(std::vector<Observers<Real>>& batch, const Wire& wire, const Scene& scene) {
  std::vector<BasicFieldContribution<Real>> contributions(batch.size());
  std::vector<Phase<Real>> direct(batch.size());
  std::int64_t points = 0;
  for (const Observers<Real>& observers : batch) {
    points += static_cast<std::int64_t>(observers.lanes.used);
  }

  for (std::size_t array = 0; array < arrays_in_use(scene.station); ++array) {
    const ArrayRecord& record = scene.station.arrays[array];
    const double k = record.wavenumber;
    const double response = receiver_response(scene.station, array);
    std::optional<StandingWave<Real>> ends;
    if (is_short(wire.record)) ends = broadcast<StandingWave<Real>>(standing_wave(wire, record));
    for (std::size_t pack = 0; pack < batch.size(); ++pack) {
      direct[pack] = direct_doppler(record.centroid, batch[pack].point, k);
    }

    for (std::size_t index = 0; index < wire.segment_count; ++index) {
      const auto segment = broadcast<Segment<Real>>(light_segment(wire, index, record, response));
      for (std::size_t pack = 0; pack < batch.size(); ++pack) {
        const BasicFlightPoint<Real>& observer = batch[pack].point;
        const Phase<Real> doppler = doppler_phase(range_rate(segment.centre, observer), k);
        add_contribution(contributions[pack], array,
                         segment_field(segment, ends, observer.position),
                         doppler_weights(doppler - direct[pack]));
      }
      scene.progress.work_done(points);
    }
  }

  for (std::size_t pack = 0; pack < batch.size(); ++pack) {
    accumulate_field(batch[pack].field, contributions[pack]);
  }
}

}  // namespace

int wire_scatter(const Scene& scene, const ScattererRecord& record, int wire_number) {
  const Station& station = scene.station;
  for (std::size_t array = 0; array < arrays_in_use(station); ++array) {
    if (is_resonant(record, station.arrays[array].wavenumber)) {
      return fail(scene.log, "ERROR! Resonant wire length.\n");
    }
  }

  const double distance = min_source_distance(station, record.end1, record.end2);
  const double segments =
      count_pieces(station, record.wire_length, distance, segments_per_fresnel_radius);
  if (!(segments <= max_pieces)) {
    return fail(scene.log, "ERROR! Wire %d needs %.15g segments. Limit: %d\n", wire_number,
                segments, max_pieces);
  }

  const Wire wire{.record = record,
                  .segment_count = static_cast<std::size_t>(segments),
                  .segment_length = record.wire_length / segments,
                  .segment_step = (record.end2 - record.end1) / segments,
                  .azimuth = polar(1, record.azimuth),
                  .tilt = polar(1, record.tilt)};
  const std::size_t paths =
      arrays_in_use(station) * wire.segment_count * scene.stores.point_count();
  scene.progress.begin_work(static_cast<std::int64_t>(paths));
  return scatter_in_batches(scene, [&](auto& batch) { scatter_wire(batch, wire, scene); });
}

}  // namespace zevevar
