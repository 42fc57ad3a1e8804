// The last pass of a run: the incident field, the field file and the log's table.

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "common/field_file.h"
#include "common/text/print.h"
#include "engine/antenna/contribution.h"
#include "engine/antenna/incident_field.h"
#include "engine/run/run.h"

namespace zevevar {
namespace {

/// Each array's field as the receiver takes it; zero for one that is not in use.
PerArray<Signal> incident_fields(const Station& station, Vec3 point) {
  // Zeroed first, so that callers may read the entry of an array that the loop leaves out.
  PerArray<Signal> fields{};
  for (std::size_t array = 0; array < arrays_in_use(station); ++array) {
    const FieldParts parts =
        array_field(station.arrays[array], station.settings.ground_code, point);
    fields[array] = receiver_response(station, array) * (parts.direct + parts.image);
  }
  return fields;
}

// Puts the incident field through the same accumulation as any other contribution, one array at a
// time and without Doppler shift.
FieldRecord incident_record(const PerArray<Signal>& fields) {
  FieldRecord record{};
  for (const std::size_t array : {course, clearance}) {
    FieldContribution contribution{};
    add_contribution(contribution, array, fields[array], no_doppler);
    accumulate_field(record, contribution);
  }
  return record;
}

// Views the block as a plain row of doubles, so a member of another type would be tested as if it
// were one.
bool is_finite(const FieldFileBlock& block) {
  const auto values = std::bit_cast<std::array<double, sizeof block / sizeof(double)>>(block);
  return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
}

void write_header(File& field, const FlightProfile& profile) {
  const FieldFileHeader header{static_cast<std::int32_t>(profile.point_count), profile.sample_time,
                               profile.time_constant};
  // Written value by value, so that no padding between the members gets into the file.
  field.write_value(header.point_count);
  field.write_value(header.sample_time);
  field.write_value(header.time_constant);
}

void print_table_heading(File& log, const Station& station) {
  // The widths match print_table_row: 32 characters for the position, then 22 for each array in
  // use.
  log.write("\nTotal Fields\n   Feet       Feet       Feet   ");
  for (std::size_t array = 0; array < arrays_in_use(station); ++array) {
    log.write("  Magnitude  Magnitude");
  }
  log.write("\n");
}

void print_table_row(File& log, const Station& station, const FieldFileBlock& block,
                     const PerArray<Signal>& incident) {
  print(log, "%10.2f %10.2f %10.2f", block.position.x, block.position.y, block.position.z);
  for (std::size_t array = 0; array < arrays_in_use(station); ++array) {
    // The signal comes back doubled, hence the half. Scattered and incident parts are added as
    // complex values before the modulus is taken, so their relative phase counts.
    const Signal total = 0.5 * doubled_signal(block.scattered.sideband[array]) + incident[array];
    print(log, " %10.4e %10.4e", modulus(total.csb), modulus(total.sbo));
  }
  log.write("\n");
}

// One line of 18 numbers per point: three pairs of reals, then three pairs of complex values. Both
// arrays appear even if only one is in use.
void print_scattered(File& file, const FieldRecord& record) {
  for (const auto& pair : {record.beat, record.shifted[course], record.shifted[clearance]}) {
    print(file, " %17.9e %17.9e", pair[0], pair[1]);
  }
  for (const auto& pair : {record.sideband[course], record.sideband[clearance], record.carrier}) {
    print(file, " %17.9e %17.9e %17.9e %17.9e", pair[0].re, pair[0].im, pair[1].re, pair[1].im);
  }
  file.write("\n");
}

/// Stops early, without a word, when a store or the field file fails.
int write_points(Run& run, File& scattered_dump) {
  RunFiles& files = run.files;
  for (std::size_t point = 0; point < run.profile.point_count; ++point) {
    // The flight points and field records are read in step, one of each per pass, so that each
    // record meets its own position.
    const Vec3 position = run.stores.next_flight_point().position;
    const PerArray<Signal> incident = incident_fields(run.station, position);
    const FieldFileBlock block{position, run.stores.next_field_record(), incident_record(incident)};
    // Tested before is_finite, so that a failed read is not reported as a field that is not
    // finite.
    if (run.stores.failed() || files.field.failed()) break;
    if (!is_finite(block)) {
      // Points are numbered from 1 in the message. Nothing is written for the offending point.
      return fail(files.log, "ERROR! The field is not finite at flight point %d (%g, %g, %g).\n",
                  point + 1, position.x, position.y, position.z);
    }
    files.field.write_value(block);
    print_table_row(files.log, run.station, block, incident);
    print_scattered(scattered_dump, block.scattered);
  }
  return 0;
}

}  // namespace

int compute_fields(Run& run) {
  RunFiles& files = run.files;
  run.facet_table.dump();
  File scattered_dump(Path("fields2.txt"), File::Mode::write_text);
  // The header precedes the blocks, so the profile must be final by now.
  write_header(files.field, run.profile);
  print_table_heading(files.log, run.station);

  run.stores.open_flight_points();
  run.stores.open_field_records();
  if (write_points(run, scattered_dump) != 0) return failure;
  run.stores.close_flight_points();
  run.stores.close_field_records();

  // write_points returns 0 when a file or store failure stops it, so success is settled only here
  // and by the stores' check below.
  if (!files.field.close()) {
    return fail(files.log, "ERROR! Cannot write field file %s\n", files.field_path.text());
  }
  return run.stores.check(files.log);
}

}  // namespace zevevar
