// The two passes over whole traces.

#include <algorithm>
#include <cmath>
#include <utility>

#include "post/traces.h"

namespace zevevar {
namespace {

bool holds_magnitudes(const PenDefinition& pen) {
  return pen.units == OutputUnits::amplitude || pen.units == OutputUnits::decibels;
}

/// The largest magnitude of the first of these that has any: the course CSB, the clearance CSB, the
/// course SBO and the clearance SBO. 0 if none has.
double reference_maximum(const std::vector<PenDefinition>& pens, const Traces& traces) {
  double maximum = 0;
  for (const OutputType type : {OutputType::csb, OutputType::sbo}) {
    for (const std::size_t array : {course, clearance}) {
      for (std::size_t i = 0; i < pens.size(); ++i) {
        const PenDefinition& pen = pens[i];
        if (!holds_magnitudes(pen) || pen.output_type != type || !selects(pen, array)) continue;
        for (const double value : traces.out_data[i]) maximum = std::max(maximum, value);
      }
      if (maximum > 0) return maximum;
    }
  }
  return 0;
}

/// The scale ends at -140 dB, so that a null has a value.
double to_decibels(double ratio) { return ratio > 1e-7 ? 20 * std::log10(ratio) : -140; }

}  // namespace

void cdi_filter(std::span<double> trace, double sample_time, double time_constant) {
  const double sum = sample_time + 2 * time_constant;
  const double difference = sample_time - 2 * time_constant;
  if (trace.empty() || !std::isfinite(sum) || sum <= 0) return;
  double input = trace.front();
  for (std::size_t i = 1; i < trace.size(); ++i) {
    const double previous_input = std::exchange(input, trace[i]);
    trace[i] = (sample_time * (input + previous_input) - difference * trace[i - 1]) / sum;
  }
}

void normalize_field_outputs(const std::vector<PenDefinition>& pens, Traces& traces) {
  const double maximum = reference_maximum(pens, traces);
  if (maximum == 0) return;
  for (std::size_t i = 0; i < pens.size(); ++i) {
    if (!holds_magnitudes(pens[i])) continue;
    for (double& value : traces.out_data[i]) {
      value /= maximum;
      if (pens[i].units == OutputUnits::decibels) value = to_decibels(value);
    }
  }
}

}  // namespace zevevar
