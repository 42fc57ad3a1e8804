/*
 * Computes a trace's values at one observation point: the reference value from the position, and
 * either the size or phase of one signal or a receiver's reading. For both kinds of output the
 * scattered and incident sums are combined by field type, and the SBO is then adjusted by the
 * pen's phasor. Field output uses the adjusted signal directly, while receiver output turns it
 * back into sidebands for `receiver` and may then correct the reading.
 */
#include "post/point_values.h"

#include <cmath>

#include "common/text/print.h"
#include "common/units.h"

namespace zevevar {
namespace {

double ground_range_of(Vec3 v) { return std::hypot(v.x, v.y); }
double elevation_of(Vec3 v) { return std::atan2(v.z, ground_range_of(v)); }

/// The shift and the window suit degrees only, but hosts may rely on them in every unit.
double azimuth_value(const PostSettings& settings, Vec3 v) {
  // Directly above or below the point there is no direction, so the azimuth is set to 0.
  double azimuth = v.x == 0 && v.y == 0 ? 0 : std::atan2(v.y, v.x) * settings.distance_factor;
  if (settings.back_course) azimuth += 180;
  // In degrees this folds the angle into -90 to 270: -120 becomes 240, and on a back course 170 +
  // 180 = 350 becomes -10.
  if (azimuth < -90) return azimuth + 360;
  return azimuth > 270 ? azimuth - 360 : azimuth;
}

FieldSums sum_fields(const FieldFileBlock& block, FieldType type) {
  FieldSums sums{};
  // Each test shuts out the opposite type only, so the total field passes both and gets the sum.
  if (type != FieldType::incident) add_fields(sums, block.scattered);
  if (type != FieldType::scattered) add_fields(sums, block.incident);
  return sums;
}

/// Twice an array's signal, the SBO turned and scaled by the trace's phasor.
Signal adjusted_signal(const PenDefinition& pen, const FieldSums& sums, std::size_t array,
                       double clearance_level) {
  Signal signal = doubled_signal(sums.sideband[array]);
  signal.sbo = signal.sbo * pen.arrays[array].sbo_phasor;
  return (array == clearance ? clearance_level : 1) * signal;
}

/// The sums as they would be with the trace's adjustments made at the transmitter.
FieldSums adjust_sidebands(const PenDefinition& pen, FieldSums sums, double clearance_level) {
  for (const std::size_t array : {course, clearance}) {
    // The 0.5 takes back the doubling in `adjusted_signal`.
    sums.sideband[array] = sidebands_of(0.5 * adjusted_signal(pen, sums, array, clearance_level));
  }
  return sums;
}

/// The deflection that the aircraft's own angle off the nominal path accounts for. It is a
/// difference in depth of modulation whatever the trace's units; hosts may rely on that.
double angular_correction(const AngularCorrection& correction, StationType station, Vec3 position) {
  constexpr double full_scale = 0.175;
  const Vec3 ray = position - correction.point;
  const auto off_path = [&](double angle) { return angle / radians_per_degree - correction.angle; };
  // A difference of azimuths can exceed half a turn, as 179 - (-179) = 358 does, hence the
  // wrapping. An elevation stays within -90 to 90 and needs none.
  const double degrees = station == StationType::localizer
                             ? wrap_degrees(off_path(std::atan2(ray.y, ray.x)))
                             : off_path(elevation_of(ray));
  // An angle off the path equal to the width gives 0.175; with a width of 5, 2.5 degrees give
  // 0.0875.
  return degrees * (full_scale / correction.width);
}

}  // namespace

double reference_value(const PostSettings& settings, Vec3 position) {
  const Vec3 ray = position - settings.reference_point;
  const double factor = settings.distance_factor;
  switch (settings.reference_variable) {
    using enum ReferenceVariable;
    case x:
      // The offset is added before scaling, so it is in the position's own unit. This case, y and
      // the height ignore the reference point; the others measure from it.
      return factor *
             (settings.back_course ? -(position.x + settings.back_course_offset) : position.x);
    case y: return factor * position.y;
    case z:
    case height: return factor * position.z;
    case slant_range: return factor * length(ray);
    case elevation: return factor * elevation_of(ray);
    case ground_range: return factor * ground_range_of(ray);
    case spherical_azimuth:
    case cylindrical_azimuth: break;
  }
  return azimuth_value(settings, ray);
}

double field_output(const PenDefinition& pen, const FieldFileBlock& block) {
  // Only one array is shown, and the course array goes first if the pen selects it.
  const std::size_t array = selects(pen, course) ? course : clearance;
  const auto [csb, sbo] =
      adjusted_signal(pen, sum_fields(block, pen.field_type), array, pen.clearance_level);
  const Complex field = pen.output_type == OutputType::csb ? csb : sbo;
  if (pen.units == OutputUnits::phase) return std::atan2(field.im, field.re) / radians_per_degree;
  return modulus(field);
}

Reading receiver_output(const PenDefinition& pen, StationType station, const FieldFileBlock& block,
                        int point, ReceiverFiles files) {
  // The level weighs clearance against course, so it applies only when both are received.
  const double level = pen.array_select == ArraySelect::both ? pen.clearance_level : 1;
  double clr_level_applied = level;
  const auto read = [&](FieldType type) {
    return receiver(pen, adjust_sidebands(pen, sum_fields(block, type), level), clr_level_applied,
                    files);
  };

  Reading reading = read(pen.field_type);
  if (reading.status != ReceiverStatus::ok) {
    print(files.log, "ERROR! at observation point %d.\n", point);
  } else if (pen.correction == FlightCorrection::subtract_incident) {
    // The receiver runs again on the incident field alone. The status of this second run replaces
    // the first, so the caller must look at it before using the difference.
    const Reading undisturbed = read(FieldType::incident);
    reading = {undisturbed.status, reading.value - undisturbed.value};
  } else if (pen.correction == FlightCorrection::angular) {
    reading.value -= angular_correction(pen.angular, station, block.position);
  }
  return reading;
}

}  // namespace zevevar
