#include "post/receiver.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

#include "common/text/print.h"

namespace zevevar {
namespace {

/// Numbers the diagnostic lines for as long as the library is loaded.
std::atomic<std::int32_t> counter = 0;

/// What one array brings to the detector. The tones carry their depths of modulation.
struct Channel {
  double carrier = 0;
  PerTone<double> in_phase{};  ///< The part of each tone's field that is in phase with the carrier.
  PerTone<double> shifted{};
};

Channel tune_in(const PenDefinition& pen, const FieldSums& sums, std::size_t array) {
  if (!selects(pen, array)) return {};
  Channel channel{modulus(sums.carrier[array])};
  const Complex unit = channel.carrier == 0 ? Complex{1, 0} : sums.carrier[array] / channel.carrier;
  for (const std::size_t tone : {tone_90, tone_150}) {
    const double depth = pen.arrays[array].sideband_depth[tone];
    channel.in_phase[tone] = (depth * sums.sideband[array][tone] * conj(unit)).re;
    channel.shifted[tone] = depth * sums.shifted[array][tone];
  }
  return channel;
}

/// Two carriers b and d have the mean envelope (b + d) cc. Its derivatives by b and by d, cp and
/// cm, weigh their tones: the stronger carrier captures the detector.
struct CaptureWeights {
  double cc;
  double cp;
  double cm;
};

CaptureWeights capture_weights(double b, double d) {
  // The series of (2/pi) E in f, E being the complete elliptic integral of the second kind.
  constexpr std::array series{1.0, -1.0 / 4, -3.0 / 64, -5.0 / 256, -175.0 / 16384, -441.0 / 65536};
  const double f = b * 4 * d / ((b + d) * (b + d));
  const double ratio = d / b;
  CaptureWeights weights{};
  double n = 0;
  double f_to_the_n = 1;
  for (const double coefficient : series) {
    const double term = coefficient * f_to_the_n;
    weights.cc += term;
    weights.cp += term * (1 + n * (ratio - 1));
    weights.cm += term * (1 + n * (1 / ratio - 1));
    n += 1;
    f_to_the_n *= f;
  }
  return weights;
}

double indication(const PenDefinition& pen, const PerTone<double>& depth) {
  // A localizer's two depths add up to this. Hosts rely on it for a glide slope too.
  constexpr double nominal_sum = 0.4;
  const double sum = depth[tone_150] + depth[tone_90];
  const double difference = depth[tone_150] - depth[tone_90];
  if (pen.output_type == OutputType::flag) return sum * pen.unit_factor;
  return difference / (pen.output_type == OutputType::cdi_ratio ? sum : nominal_sum) *
         pen.unit_factor;
}

}  // namespace

// In this heading vcd is the carrier beat, vd a shifted sideband, and pc and vmc are the course and
// the clearance tone in phase with their carriers.
void write_terms_header(File& terms) {
  terms.write(
      "counter\tj\tcc\t\tvcd[j]\t\tv1\t\tcp\t\tvd[CRS][j]\tcm\t\tvd[CLR][j]\tv2\t\tcp\t\tpc[j]\t\t"
      "cm\t\tvmc[j]\t\tv3\t\tv[j]\t\tcomp_carrier\n");
}

Reading receiver(const PenDefinition& pen, const FieldSums& sums, double& clr_level_applied,
                 ReceiverFiles files) {
  const Channel crs = tune_in(pen, sums, course);
  const Channel clr = tune_in(pen, sums, clearance);
  const double b = crs.carrier;
  const double d = clr.carrier;
  if (b == 0 && d == 0) {
    files.log.write("ERROR! No signal in receiver().\n");
    return {ReceiverStatus::no_carrier, 0};
  }

  const bool one_carrier = b == 0 || d / b == 0;
  if (one_carrier) clr_level_applied = 1;
  const CaptureWeights alone = b == 0 ? CaptureWeights{1, 0, 1} : CaptureWeights{1, 1, 0};
  const auto [cc, cp, cm] = one_carrier ? alone : capture_weights(b, d);
  const double comp_carrier = (b + clr_level_applied * d) * cc;

  const std::int32_t call = counter++;
  PerTone<double> v{};  // The detected depths of modulation.
  for (const std::size_t j : {tone_90, tone_150}) {
    // Carrier beats, shifted sidebands and the tone proper are unrelated in phase: powers add.
    const double v1 = cc * sums.beat[j];
    const double v2 = (cp * crs.shifted[j] + cm * clr.shifted[j]) * 0.5;
    const double v3 = cp * crs.in_phase[j] + cm * clr.in_phase[j];
    v[j] = std::sqrt(v1 * v1 + v2 * v2 + v3 * v3) / comp_carrier;
    print(files.terms, "%d\t%d:\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t%e\t\n",
          call, j, cc, sums.beat[j], v1, cp, crs.shifted[j], cm, clr.shifted[j], v2, cp,
          crs.in_phase[j], cm, clr.in_phase[j], v3, v[j], comp_carrier);
  }

  if (v[tone_90] == 0 && v[tone_150] == 0) {
    files.log.write("ERROR! in receiver().  No signal -- CDI indeterminate.\n");
    return {ReceiverStatus::no_tone, 0};
  }
  return {ReceiverStatus::ok, indication(pen, v)};
}

}  // namespace zevevar
