/// What the parameter file asks for. A choice's value is its code in that file.
#pragma once

#include <string>
#include <vector>

#include "common/field_record.h"
#include "common/platform/file.h"
#include "common/vec3.h"

namespace zevevar {

enum class StationType { localizer = 0, glide_slope = 1 };

/// The tens name the frame: plain, spherical or cylindrical coordinates.
enum class ReferenceVariable {
  x = 0,
  y = 1,
  z = 2,
  slant_range = 10,
  elevation = 11,
  spherical_azimuth = 12,
  ground_range = 20,
  cylindrical_azimuth = 21,
  height = 22,
};

enum class DistanceUnits { feet = 0, metres = 1, nautical_miles = 2, degrees = 3 };
enum class OutputType { cdi_ratio = 0, cdi_difference = 1, flag = 2, csb = 3, sbo = 4 };
/// Any other value takes both arrays, but without the clearance level.
enum class ArraySelect { course_only = 0, clearance_only = 1, both = 2 };
enum class FieldType { incident = 0, scattered = 1, total = 2 };
enum class FlightCorrection { none = 0, subtract_incident = 1, angular = 2 };
enum class OutputUnits { microamperes = 0, depth = 1, amplitude = 2, decibels = 3, phase = 4 };

/// How one array is adjusted for a trace; all zero for an array that the trace leaves out.
struct ArrayAdjustment {
  double width = 0;  ///< Only echoed in the table.
  double modulation_balance = 0;
  double sbo_phase = 0;
  Complex sbo_phasor{};
  PerTone<double> sideband_depth{};
};

struct AngularCorrection {
  Vec3 point{};
  double angle = 0;  ///< Degrees.
  double width = 0;  ///< Degrees.
};

/// One trace: a column of the table.
struct PenDefinition {
  OutputType output_type{};
  ArraySelect array_select{};
  FieldType field_type{};
  bool filtered = false;
  FlightCorrection correction{};
  OutputUnits units{};
  double unit_factor = 0;
  AngularCorrection angular;
  PerArray<ArrayAdjustment> arrays;
  double clearance_ratio = 0;  ///< Only echoed in the table.
  double capture_angle = 0;    ///< Only echoed in the table.
  double clearance_level = 0;
};

inline bool is_field_output(const PenDefinition& pen) {
  return pen.output_type == OutputType::csb || pen.output_type == OutputType::sbo;
}

inline bool selects(const PenDefinition& pen, std::size_t array) {
  return pen.array_select !=
         (array == course ? ArraySelect::clearance_only : ArraySelect::course_only);
}

struct PostSettings {
  std::string output_prefix;
  std::string data_name;
  std::string output_name;
  StationType station_type{};
  bool back_course = false;
  double back_course_offset = 0;
  Vec3 reference_point{};  ///< On the ground.
  ReferenceVariable reference_variable{};
  DistanceUnits distance_units{};
  double distance_factor = 1;
  std::vector<PenDefinition> pens;  ///< The active ones, at most four.
};

/// Reads the parameter file. Returns 0, or `failure` after logging the first error.
int readparams(File& input, File& log, PostSettings& settings);

}  // namespace zevevar
