/*
 * Reads the post-processor's parameter file into `PostSettings`: names and station type, then the
 * reference point and its codes, then four traces of three lines each. The sections are read
 * strictly in sequence from one input, and apart from a bad back course code an error ends the
 * reading with `failure`. The station type has to be known before the traces, because it picks the
 * scales their pens are given. An active trace adds a pen to the settings, while an inactive one
 * only has its lines passed over.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "common/text/input_lines.h"
#include "common/text/print.h"
#include "common/units.h"
#include "post/settings.h"

namespace zevevar {
namespace {

// Listed singly because the codes have gaps: a check from 0 to 22 would accept 3 or 15.
constexpr std::array reference_codes{0, 1, 2, 10, 11, 12, 20, 21, 22};

/// From feet or radians, by distance units code. The nautical mile is the exact one here.
constexpr std::array distance_factors{1.0, 0.3048, 0.00016457884684539383, 57.29577951307855};

struct Scales {
  double tone_depth;
  double cdi_microamperes;   ///< 150 at a difference in depth of 0.155, or 0.175 on a glide slope.
  double flag_microamperes;  ///< Per unit of the sum of the depths.
};

// The last figure is 150 / 0.155 or 150 / 0.175, and the middle one is that times twice the tone
// depth: 967.74 * 0.4 = 387.10 and 857.14 * 0.8 = 685.71. Changing one of the three means working
// out the others again.
Scales scales_of(StationType station) {
  return station == StationType::localizer ? Scales{0.2, 387.0967741935484, 967.741935483871}
                                           : Scales{0.4, 685.7142857142858, 857.1428571428572};
}

/// Logs `message` with a code that is not from `first` to `last`.
bool check_code(File& log, int code, int first, int last, std::string_view message) {
  // Both ends are valid codes. `message` needs exactly one integer conversion, which takes the
  // code.
  if (code >= first && code <= last) return true;
  print(log, message, code);
  return false;
}

int read_station(Block block, PostSettings& settings) {
  // Each name has a line to itself, in this order, and one that is empty after trimming ends the
  // reading.
  for (std::string* name : {&settings.output_prefix, &settings.data_name, &settings.output_name}) {
    next_line(block);
    trim_blanks(block.line);
    if (block.line.empty()) return report_missing_inputs(block, 1);
    *name = block.line;
  }
  trace("At line: %i\n", block.line_number);

  int type = 0;
  if (!read_fields(block, type) ||
      !check_code(block.log, type, 0, 1, "ERROR! Invalid input for ZOZ type: %d\n")) {
    return failure;
  }
  settings.station_type = StationType{type};
  return 0;
}

int read_reference(Block block, PostSettings& settings) {
  Vec3& point = settings.reference_point;
  int back_course = 0;
  int variable = 0;
  int units = 0;
  if (!read_fields(block, settings.back_course_offset, point.x, point.y) ||
      !read_fields(block, back_course, variable, units)) {
    return failure;
  }
  // Hosts may rely on this one error not stopping the call.
  check_code(block.log, back_course, 0, 1, "ERROR! Invalid backcourse code: %d.\n");
  // Unlike the back course code above, an unknown variable is fatal, since `reference_value`
  // chooses its formula by it.
  if (std::ranges::count(reference_codes, variable) == 0) {
    return fail(block.log, "ERROR! Invalid reference variable code: %d.\n", variable);
  }
  if (!check_code(block.log, units, 0, 3, "ERROR! Invalid distance units code: %d.\n")) {
    return failure;
  }
  // A code other than 0 or 1 has been logged by now but still gets here, and counts as a back
  // course unless it is 0: a 5 gives true.
  settings.back_course = back_course != 0;
  settings.reference_variable = ReferenceVariable{variable};
  settings.distance_units = DistanceUnits{units};
  // The check above keeps the index within the table's four entries. Code 1 gives 0.3048, so 1000
  // feet become 304.8.
  settings.distance_factor = distance_factors[static_cast<std::size_t>(units)];
  return 0;
}

/// The first line of a trace's block. Which codes count depends on the output type.
struct TraceLine {
  int active = 0;
  int output_type = 0;
  int array_select = 0;
  int field_type = 0;
  int filter = 0;
  int correction = 0;
  int units = 0;
  AngularCorrection angular;
  int fields_given = 0;
};

// These two must agree with the arguments of `scan` below: seven codes, then five values for the
// angular correction.
constexpr int code_count = 7;
constexpr int angular_value_count = 5;

TraceLine scan_trace_line(std::string_view text) {
  TraceLine line;
  auto& [point, angle, width] = line.angular;
  // The count is kept because the last five values are optional. Seven are enough for most traces,
  // and whether the rest are needed is known only once the correction code has been checked.
  line.fields_given =
      scan(text, line.active, line.output_type, line.array_select, line.field_type, line.filter,
           line.correction, line.units, point.x, point.y, point.z, angle, width);
  return line;
}

bool define_field_output(File& log, const TraceLine& line, PenDefinition& pen) {
  pen.field_type = FieldType{line.field_type};
  return check_code(log, line.field_type, 0, 2, "ERROR! Invalid field type code: %d\n") &&
         check_code(log, line.array_select, 0, 1, "ERROR! Invalid array select code: %d\n") &&
         check_code(log, line.units, 2, 4, "ERROR! Invalid units for field output: %d\n");
}

bool define_flag_output(File& log, const TraceLine& line, Scales scales, PenDefinition& pen) {
  pen.unit_factor = pen.units == OutputUnits::microamperes ? scales.flag_microamperes : 1;
  return check_code(log, line.units, 0, 1, "ERROR! Invalid units for flag output: %d\n");
}

bool define_cdi_output(const Block& block, const TraceLine& line, Scales scales,
                       PenDefinition& pen) {
  File& log = block.log;
  if (!check_code(log, line.units, 0, 1, "ERROR! Invalid units for CDI output: %d\n") ||
      !check_code(log, line.filter, 0, 1, "ERROR! Invalid CDI filter code: %d\n") ||
      !check_code(log, line.correction, 0, 2, "ERROR! Invalid flight corrections code: %d\n")) {
    return false;
  }
  pen.unit_factor = pen.units == OutputUnits::microamperes ? scales.cdi_microamperes : 1;
  pen.filtered = line.filter == 1;
  pen.correction = FlightCorrection{line.correction};
  // The other corrections do not use the five extra values, so the line may end after its codes.
  if (pen.correction != FlightCorrection::angular) return true;

  // All 7 + 5 = 12 values must be there; a line with 11 is refused.
  if (line.fields_given < code_count + angular_value_count) {
    report_missing_inputs(block, angular_value_count);
    return false;
  }
  pen.angular = line.angular;
  // `angular_correction` divides by the width, so its reciprocal has to be finite. A width of 0
  // gives infinity and is refused, and so is one that is not a number.
  if (std::isfinite(1 / pen.angular.width)) return true;
  print(log, "ERROR! Invalid flight corrections width: %g\n", pen.angular.width);
  return false;
}

bool define_output(const Block& block, const TraceLine& line, Scales scales, PenDefinition& pen) {
  if (!check_code(block.log, line.output_type, 0, 4, "ERROR! Invalid output type code: %d\n")) {
    return false;
  }
  pen.output_type = OutputType{line.output_type};
  pen.array_select = ArraySelect{line.array_select};
  // The trace's own field type code counts for field outputs only, where `define_field_output`
  // replaces this default.
  pen.field_type = FieldType::total;
  // Stored before it is checked, because the valid range depends on the output type: 2 to 4 for a
  // field, 0 or 1 for flag and CDI. A bad code makes the whole reading fail.
  pen.units = OutputUnits{line.units};
  if (is_field_output(pen)) return define_field_output(block.log, line, pen);
  if (pen.output_type == OutputType::flag) return define_flag_output(block.log, line, scales, pen);
  return define_cdi_output(block, line, scales, pen);
}

/// What the course line and the clearance line have in common.
struct ArrayLine {
  double width = 0;
  double balance = 0;
  double sbo_degrees = 0;
  double sbo_amplitude = 0;
};

ArrayAdjustment adjustment(const ArrayLine& line, Scales scales) {
  const double phase = line.sbo_degrees * radians_per_degree;
  // The balance is split evenly between the two tones, so their depths differ by it and still add
  // up to twice the tone depth. With a tone depth of 0.2 and a balance of 0.02 they are 0.19 and
  // 0.21.
  return {.width = line.width,
          .modulation_balance = line.balance,
          .sbo_phase = phase,
          .sbo_phasor = polar(line.sbo_amplitude, phase),
          .sideband_depth = {scales.tone_depth - 0.5 * line.balance,
                             scales.tone_depth + 0.5 * line.balance}};
}

bool read_course_line(Block& block, Scales scales, PenDefinition& pen) {
  // The line is taken even when the pen does not use this array; otherwise the clearance line
  // after it would be read out of step.
  next_line(block);
  if (!selects(pen, course)) return true;
  ArrayLine line;
  const bool complete = require_fields(block, block.line, line.width, line.balance,
                                       line.sbo_degrees, line.sbo_amplitude);
  pen.arrays[course] = adjustment(line, scales);
  return complete;
}

bool read_clearance_line(Block& block, Scales scales, PenDefinition& pen) {
  next_line(block);
  if (!selects(pen, clearance)) return true;
  ArrayLine line;
  // The order differs from the course line: the SBO amplitude follows the clearance ratio and the
  // capture angle instead of the SBO phase.
  const bool complete = require_fields(block, block.line, line.width, line.balance,
                                       line.sbo_degrees, pen.clearance_ratio, pen.capture_angle,
                                       line.sbo_amplitude, pen.clearance_level);
  if (!complete) trace("Error in 7 inputs\n");
  pen.arrays[clearance] = adjustment(line, scales);
  return complete;
}

int read_trace(Block& block, PostSettings& settings) {
  const TraceLine line = scan_trace_line(next_line(block));
  // This comes before the test for an active trace, so even an unused trace must give all seven
  // codes.
  if (line.fields_given < code_count) return report_missing_inputs(block, code_count);
  if (line.active == 0) {
    // An unused trace still has its course and clearance lines. Both are skipped unread, so that
    // the next trace starts at its own first line.
    next_line(block);
    next_line(block);
    return 0;
  }

  const Scales scales = scales_of(settings.station_type);
  // The pen joins the settings before it is checked, so after a failure a half-filled one stays
  // there and the settings must not be used. Unused traces add none, so a pen's index is not its
  // trace number: with only P2 and P4 active, P4 is the second pen added.
  PenDefinition& pen = settings.pens.emplace_back();
  // The order matters: `define_output` fills in the array selection before the two readers ask
  // which arrays the pen uses, and they take their lines in file order.
  const bool valid = define_output(block, line, scales, pen) &&
                     read_course_line(block, scales, pen) &&
                     read_clearance_line(block, scales, pen);
  return valid ? 0 : failure;
}

}  // namespace

int readparams(File& input, File& log, PostSettings& settings) {
  // The file has no commands, but its sections are reported under these names.
  if (read_station({input, log, "SY"}, settings) != 0) return failure;
  trace("Made it to flight parameters\n");
  if (read_reference({input, log, "FP"}, settings) != 0) return failure;
  trace("MAde it to trace definitions\n");

  Block block{input, log, {}};  // Its lines are numbered through all four traces.
  for (const std::string_view name : {"P1", "P2", "P3", "P4"}) {
    block.command = name;
    if (read_trace(block, settings) != 0) return failure;
  }
  return 0;
}

}  // namespace zevevar
