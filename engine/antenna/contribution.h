/// How a field becomes part of a record: paths add coherently in a contribution, each with the
/// weights of its Doppler beat, and the contribution is then added to the point's record.
#pragma once

#include "common/field_record.h"
#include "common/units.h"
#include "engine/antenna/station.h"
#include "engine/math/functions.h"
#include "engine/motion/records.h"

namespace zevevar {

/// What one array, one facet or one whole wire brings to one point.
template <class Real>
using BasicFieldContribution = FieldTerms<BasicComplex<Real>, BasicComplex<Real>>;
using FieldContribution = BasicFieldContribution<double>;

/// A scattered path beats against the direct one at some frequency f. The receiver averages over a
/// time T, which lets through sinc(pi f T) of a beat that is f away from a tone.
template <class Real>
struct DopplerWeights {
  Real coherent;       ///< Of a sideband that stays on its own tone.
  Real shift;          ///< Of a sideband that lands on the other tone, 60 Hz away.
  PerTone<Real> beat;  ///< Of the carrier, landing on a tone.
};

inline constexpr double averaging_time = 1.0 / 15;

/// The direct field has no beat.
inline constexpr DopplerWeights<double> no_doppler{1, 0, {0, 0}};

/// Rate at which the distance from `origin` to a moving observer grows, in feet per second. At the
/// origin itself there is no direction, and the rate is taken as zero.
template <class Real>
Real range_rate(const BasicVec3<Real>& origin, const BasicFlightPoint<Real>& observer) {
  const BasicVec3<Real> ray = observer.position - origin;
  const Real range = length(ray);
  return select(range > 0.0, dot(observer.velocity, ray) / range, Real(0));
}

/// pi f T for the Doppler shift f of a wave whose path grows at `rate`.
template <class Real>
Phase<Real> doppler_phase(const Real& rate, double wavenumber) {
  return phase(rate * (0.5 * averaging_time * wavenumber));
}

/// The Doppler phase of the direct path, against which the scattered one beats.
template <class Real>
Phase<Real> direct_doppler(Vec3 source, const BasicFlightPoint<Real>& observer, double k) {
  return doppler_phase(range_rate(broadcast<BasicVec3<Real>>(source), observer), k);
}

/// The weights for a beat, given as the scattered path's Doppler phase less the direct path's.
template <class Real>
DopplerWeights<Real> doppler_weights(const Phase<Real>& beat) {
  // 60, 90 and 150 Hz are 2, 3 and 5 whole turns of this phase. A turn of the model's pi exceeds a
  // true one by an angle so small that it is its own sine.
  constexpr double excess_per_turn = 4.138e-13;
  const auto offset_by = [&](double turns) {
    return sinc(beat + Phase<Real>{turns * two_pi, {1, turns * excess_per_turn}});
  };
  return {sinc(beat), offset_by(2), {offset_by(3), offset_by(5)}};
}

/// `field` already carries the receiver's response to the array.
template <class Real>
void add_contribution(BasicFieldContribution<Real>& sum, std::size_t array,
                      const BasicSignal<Real>& field, const DopplerWeights<Real>& weights) {
  const auto [sideband_90, sideband_150] = sidebands_of(field);
  sum.carrier[array] += field.csb;
  sum.sideband[array][tone_90] += weights.coherent * sideband_90;
  sum.sideband[array][tone_150] += weights.coherent * sideband_150;
  sum.shifted[array][tone_90] += weights.shift * sideband_150;
  sum.shifted[array][tone_150] += weights.shift * sideband_90;
  sum.beat[tone_90] += weights.beat[tone_90] * field.csb;
  sum.beat[tone_150] += weights.beat[tone_150] * field.csb;
}

/// The shifted and beat terms of different contributions are unrelated in phase: magnitudes add.
template <class Real>
void accumulate_field(BasicFieldRecord<Real>& record,
                      const BasicFieldContribution<Real>& contribution) {
  add_terms(record, contribution, [](const BasicComplex<Real>& term) { return magnitude(term); });
}

}  // namespace zevevar
