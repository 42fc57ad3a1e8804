// Streams the field file through the pens, one point at a time.

#include <algorithm>
#include <cstdint>
#include <new>

#include "common/field_file.h"
#include "common/text/print.h"
#include "post/point_values.h"
#include "post/traces.h"

namespace zevevar {
namespace {

// In the file the two doubles follow directly on the four bytes of the count. Reading value by
// value keeps any padding of the struct out of this, and lets the log name the value that is
// missing.
int read_header(File& field, File& log, FieldFileHeader& header) {
  if (!field.read_value(header.point_count)) {
    return fail(log, "ERROR! Reading number of flight points\n");
  }
  if (!field.read_value(header.sample_time)) return fail(log, "ERROR! Reading sample time\n");
  if (!field.read_value(header.time_constant)) return fail(log, "ERROR! Reading time constant\n");
  return 0;
}

/// `number` counts from 1.
int read_block(File& field, File& log, int number, FieldFileBlock& block) {
  // The order is that of the file. A block is 39 doubles, or 312 bytes: 3 for the position and 18
  // for each of the two fields.
  if (!field.read_value(block.position)) {
    return fail(log, "ERROR! Reading observation point %d\n", number);
  }
  if (!field.read_value(block.scattered)) {
    return fail(log, "ERROR! Reading scattered fields at obs pt %d\n", number);
  }
  if (!field.read_value(block.incident)) {
    return fail(log, "ERROR! Reading incident fields at obs pt %d\n", number);
  }
  return 0;
}

// Reserves without changing the size, so that `add_row` can append. The sign is tested first
// because -1 would turn into a huge size, for which `reserve` throws `std::length_error`, and the
// handler below does not take that.
bool make_room(std::vector<double>& column, std::int64_t count) {
  if (count < 0) return false;
  try {
    column.reserve(static_cast<std::size_t>(count));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

/// A damaged header may announce billions of points, so the file's size has the last word.
int allocate_columns(File& field, File& log, std::int64_t announced, std::size_t n_pen_def,
                     Traces& traces) {
  constexpr std::int64_t block_size = sizeof(FieldFileBlock);
  // A file of 956 bytes has room for (956 - 20) / 312 = 3 blocks, so three values are reserved
  // even if the header announces a billion. The loop in `calcoutput` still goes by the header, and
  // fails on reading point 4.
  const std::int64_t count =
      std::min(announced, (field.size() - field_file_header_size) / block_size);
  if (!make_room(traces.position, count)) {
    return fail(log, "ERROR! Not enough memory to create array position\n");
  }
  trace("n_pen_def, %i", n_pen_def);
  traces.out_data.resize(n_pen_def);
  for (std::size_t pen = 0; pen < n_pen_def; ++pen) {
    if (!make_room(traces.out_data[pen], count)) {
      return fail(log, "ERROR! Not enough memory to create array out_data[%d]\n", pen);
    }
  }
  return 0;
}

// Appends one value to `position` and one to each pen's column. A reading that fails leaves the
// row incomplete, so the caller must then give up the traces. The receiver's status, 1 or 2,
// becomes the error number.
int add_row(const PostSettings& settings, const FieldFileBlock& block, int point,
            ReceiverFiles files, Traces& traces) {
  traces.position.push_back(reference_value(settings, block.position));
  for (std::size_t i = 0; i < settings.pens.size(); ++i) {
    const PenDefinition& pen = settings.pens[i];
    const Reading reading = is_field_output(pen)
                                ? Reading{ReceiverStatus::ok, field_output(pen, block)}
                                : receiver_output(pen, settings.station_type, block, point, files);
    if (reading.status != ReceiverStatus::ok) return static_cast<int>(reading.status);
    traces.out_data[i].push_back(reading.value);
  }
  return 0;
}

}  // namespace

int calcoutput(const PostSettings& settings, const Path& folder, File& log, Traces& traces) {
  // A bare name, so this file and the empty ones below land in the current folder and not in
  // `folder`.
  File terms(Path("v1.txt"), File::Mode::write_text);
  write_terms_header(terms);
  // These stay empty, but hosts may expect them.
  for (const char* name : {"v2.txt", "intermediate.txt", "scat.txt", "inc.txt"}) {
    const File empty(Path(name), File::Mode::write_text);
  }

  const Path path = folder.child(settings.data_name + ".FLD");
  File field(path, File::Mode::read_binary);
  if (!field.is_open()) return fail(log, "ERROR! File %s does not exist.\n", path.text());
  FieldFileHeader header{};
  if (read_header(field, log, header) != 0 ||
      allocate_columns(field, log, header.point_count, settings.pens.size(), traces) != 0) {
    return failure;
  }

  // With a count of 0 the loop does not run, and the result is a table without rows.
  for (int point = 0; point < header.point_count; ++point) {
    FieldFileBlock block{};
    if (read_block(field, log, point + 1, block) != 0) return failure;
    const int result = add_row(settings, block, point, {log, terms}, traces);
    if (result != 0) return result;
  }

  // Both passes need whole columns, so they wait for the last point. Filtering comes first: it
  // works on linear values, which decibels no longer are, and the maximum is then taken from the
  // filtered traces.
  for (std::size_t i = 0; i < settings.pens.size(); ++i) {
    if (settings.pens[i].filtered) {
      cdi_filter(traces.out_data[i], header.sample_time, header.time_constant);
    }
  }
  normalize_field_outputs(settings.pens, traces);
  return 0;
}

}  // namespace zevevar
