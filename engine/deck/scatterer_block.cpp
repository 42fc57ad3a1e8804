/*
 * Reads plates (SP) and wires (SW) from the deck into a scatterer record, with lengths in feet and
 * angles in radians. read_scatterer takes the options line first, because its units scale the
 * shape line and its mode can cancel the block. The record's earlier contents matter: a plate with
 * an unknown material code goes on with the material already there. find_plate_centre reads ahead
 * over the same kind of blocks and puts the deck back where it was.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/text/print.h"
#include "engine/deck/blocks.h"
#include "engine/deck/length_units.h"

namespace zevevar {
namespace {

constexpr std::string_view dimension_units = "FIMW";

/// Materials have single precision, the user's own too; stored results rest on that.
struct RelativeMaterial {
  float permeability;
  float permittivity;
  float conductivity;  ///< Siemens per metre.
};

/// By material code.
constexpr std::array<RelativeMaterial, 11> materials{{{2000, 1, 2e6F},
                                                      {1.00002F, 1, 3.96e7F},
                                                      {1, 10, 1e-4F},
                                                      {1, 10, 5e-6F},
                                                      {1, 2.8F, 1e-14F},
                                                      {1, 6, 1e-12F},
                                                      {1, 3.4F, 0.0051F},
                                                      {1, 2.1F, 0.008F},
                                                      {1, 12, 0.002F},
                                                      {1, 10, 0.002F},
                                                      {1, 5, 0.001F}}};
// One past the table's last index, 10. A material added to the table would take this code, and
// choose_material tests for the user's material first.
constexpr int user_material_code = 11;

Material in_si_units(const RelativeMaterial& material) {
  constexpr double mu0 = 1.25663706143e-6;
  constexpr double eps0 = 8.85418781762e-12;
  return {material.permeability * mu0, material.permittivity * eps0, material.conductivity};
}

/// The block's first line. The first three fields are required.
struct Options {
  std::string units;
  int mode = 0;
  int two_sided = 0;
  int material_code = 0;
  RelativeMaterial user_material{};
  int fields_given = 0;
};

Options scan_options(std::string_view line) {
  Options options;
  auto& [permeability, permittivity, conductivity] = options.user_material;
  options.fields_given = scan(line, options.units, options.mode, options.two_sided,
                              options.material_code, permeability, permittivity, conductivity);
  return options;
}

int choose_material(const Block& block, const Options& options, ScattererRecord& plate) {
  const int code = options.material_code;
  if (code == user_material_code) {
    if (options.fields_given < 7) return report_missing_inputs(block, 7);
    plate.material = in_si_units(options.user_material);
  } else if (code >= 0 && code < std::ssize(materials)) {
    plate.material = in_si_units(materials[static_cast<std::size_t>(code)]);
  } else {
    // Stored decks rely on going on with the previous plate's material.
    print(block.log, "ERROR! Invalid scatterer material code: %d.\n", code);
  }
  // An invalid code fails only if the record has no material yet. A code of 12 after a plate with
  // code 3 is logged, and the plate gets material 3.
  return plate.material ? 0 : failure;
}

void set_ends(ScattererRecord& record, Vec3 end1, Vec3 end2) {
  const Vec3 span = end2 - end1;
  record.end1 = end1;
  record.end2 = end2;
  // The angle and length ignore height. A span of 30 in x and 40 in y gives length 50 and azimuth
  // 0.927 radians; ends one above the other give 0 for both.
  record.azimuth = std::atan2(span.y, span.x);
  record.horizontal_length = std::hypot(span.y, span.x);
}

int read_plate_shape(Block& block, double feet, ScattererRecord& plate) {
  Vec3 end1{};
  Vec3 end2{};
  double height = 0;
  double degrees = 0;
  if (!read_fields(block, end1.x, end1.y, end2.x, end2.y, end1.z, height, degrees)) return failure;
  if (height < 0) return fail(block.log, "ERROR! Negative plate height: %g.\n", height);
  // The line has a single height for the lower edge, so both ends are level. It must be copied
  // before set_ends stores them.
  end2.z = end1.z;
  set_ends(plate, feet * end1, feet * end2);
  plate.plate_height = height * feet;
  plate.tilt = degrees * radians_per_degree;
  return 0;
}

int read_wire_shape(Block& block, double feet, ScattererRecord& wire) {
  Vec3 end1{};
  Vec3 end2{};
  double radius = 0;
  if (!read_fields(block, end1.x, end1.y, end2.x, end2.y, end1.z, end2.z, radius)) return failure;
  set_ends(wire, feet * end1, feet * end2);
  const double rise = wire.end2.z - wire.end1.z;
  wire.wire_radius = radius * feet;
  // Measured from the vertical: 0 for a wire that rises straight up, half pi for a level one, more
  // if end2 is the lower. With a horizontal length of 30 and a rise of 40 it is 0.644 and the wire
  // is 50 long.
  wire.tilt = std::atan2(wire.horizontal_length, rise);
  wire.wire_length = std::hypot(wire.horizontal_length, rise);
  return 0;
}

/// The extent of the plates along one axis. Stored results rest on the starting values, which stay
/// part of it.
struct Extent {
  // With no plates the two limits cancel and the middle is 0. Plates lying wholly between 2e6 and
  // 3e6 leave low at 1e6, so the middle is 2e6.
  double low = 1e6;
  double high = -1e6;

  void include(double a, double b) {
    low = std::min({low, a, b});
    high = std::max({high, a, b});
  }
  [[nodiscard]] double middle() const { return (high + low) * 0.5; }
};

}  // namespace

int read_scatterer(Block& block, const SystemSettings& settings, ScattererRecord& record) {
  const Options options = scan_options(next_line(block));
  if (options.fields_given < 3) return report_missing_inputs(block, 3);
  record.mode = ScattererMode{options.mode};
  record.two_sided = options.two_sided != 0;
  if (record.mode == ScattererMode::skipped) {
    // The shape line still has to be consumed, or it would be taken for the next command. The rest
    // of the record keeps its former contents.
    next_line(block);
    return 0;
  }

  const std::optional<double> feet = feet_per_unit(options.units, dimension_units, settings);
  if (!feet) {
    return fail(block.log, "ERROR! Invalid scatterer dimensions units code: %s.\n", options.units);
  }
  // Wires use none of the material fields and leave the record's material as it is.
  if (block.command == "SW") return read_wire_shape(block, *feet, record);
  if (choose_material(block, options, record) != 0) return failure;
  return read_plate_shape(block, *feet, record);
}

Vec3 find_plate_centre(File& deck, const SystemSettings& settings) {
  const std::int64_t resume_at = deck.position();
  Extent x;
  Extent y;
  while (deck.peek() != EOF) {
    const std::string code(first_token(read_input_line(deck)).substr(0, 2));
    if (code == "EN" || code == "SG") break;
    if (code != "SP") continue;

    // A malformed block is reported when its turn comes.
    const std::string units(first_token(read_input_line(deck)));
    // An unknown units letter counts as feet here, because this pass reports no errors.
    const double feet = feet_per_unit(units, dimension_units, settings).value_or(1);
    Vec3 end1{};
    Vec3 end2{};
    if (scan(read_input_line(deck), end1.x, end1.y, end2.x, end2.y) < 4) continue;
    x.include(feet * end1.x, feet * end2.x);
    y.include(feet * end1.y, feet * end2.y);
  }
  deck.seek(resume_at);
  return {x.middle(), y.middle(), 0};
}

}  // namespace zevevar
