/// What is known of the signal at one observation point.
///
/// A field is a relative phasor; a spherical wave is e^{+jkR}/R with R in feet. An array radiates
/// the carrier with both sidebands (CSB) and the sidebands only (SBO). Its 90 Hz sideband field is
/// CSB - SBO and its 150 Hz sideband field CSB + SBO.
#pragma once

#include <array>
#include <cstddef>

#include "common/complex.h"

namespace zevevar {

/// Indices of the two antenna arrays.
inline constexpr std::size_t course = 0;
inline constexpr std::size_t clearance = 1;
template <class Value>
using PerArray = std::array<Value, 2>;

/// Indices of the two navigation tones.
inline constexpr std::size_t tone_90 = 0;
inline constexpr std::size_t tone_150 = 1;
template <class Value>
using PerTone = std::array<Value, 2>;

/// The two signals that every element radiates, as excitations or as fields.
template <class Real>
struct BasicSignal {
  BasicComplex<Real> csb;
  BasicComplex<Real> sbo;

  friend BasicSignal operator+(const BasicSignal& a, const BasicSignal& b) {
    return {a.csb + b.csb, a.sbo + b.sbo};
  }
  template <class Factor>
  friend BasicSignal operator*(const Factor& factor, const BasicSignal& signal) {
    return {factor * signal.csb, factor * signal.sbo};
  }
  BasicSignal& operator+=(const BasicSignal& other) { return *this = *this + other; }
};

using Signal = BasicSignal<double>;

template <class Real>
PerTone<BasicComplex<Real>> sidebands_of(const BasicSignal<Real>& signal) {
  return {signal.csb - signal.sbo, signal.csb + signal.sbo};
}

/// Twice the signal that has these sideband fields.
inline Signal doubled_signal(const PerTone<Complex>& sideband) {
  return {sideband[tone_90] + sideband[tone_150], sideband[tone_150] - sideband[tone_90]};
}

/// The twelve terms of the signal, in the order of the field file. Every clearance term carries the
/// capture-response factor.
template <class Coherent, class Incoherent>
struct FieldTerms {
  PerArray<Coherent> carrier;
  PerArray<PerTone<Coherent>> sideband;
  /// The other tone's sideband field, which a Doppler beat of 60 Hz has moved onto this tone.
  PerArray<PerTone<Incoherent>> shifted;
  /// The carriers of both arrays, where their Doppler beat falls on this tone.
  PerTone<Incoherent> beat;
};

/// Six complex sums, then six sums of magnitudes.
template <class Real>
using BasicFieldRecord = FieldTerms<BasicComplex<Real>, Real>;
using FieldRecord = BasicFieldRecord<double>;

/// Adds `terms` to `sum`; the six incoherent terms pass through `incoherent` on the way.
template <class Real, class Incoherent, class Convert>
void add_terms(BasicFieldRecord<Real>& sum, const FieldTerms<BasicComplex<Real>, Incoherent>& terms,
               Convert incoherent) {
  for (const std::size_t array : {course, clearance}) sum.carrier[array] += terms.carrier[array];
  for (const std::size_t tone : {tone_90, tone_150}) {
    for (const std::size_t array : {course, clearance}) {
      sum.sideband[array][tone] += terms.sideband[array][tone];
      sum.shifted[array][tone] += incoherent(terms.shifted[array][tone]);
    }
    sum.beat[tone] += incoherent(terms.beat[tone]);
  }
}

inline void add_fields(FieldRecord& sum, const FieldRecord& record) {
  add_terms(sum, record, [](double magnitude) { return magnitude; });
}

}  // namespace zevevar
