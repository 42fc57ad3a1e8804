/*
 * Reads the antenna line of an array block into a pattern record. A number in the code field
 * announces a table that follows in the deck, while a letter selects a built-in pattern. Deck
 * tables get their angles first, then their values, and are turned from decibels to linear values
 * where needed. Both deck tables and built-in ones go through complete_table() before they are
 * kept.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/letters.h"
#include "common/text/print.h"
#include "common/units.h"
#include "engine/deck/blocks.h"

namespace zevevar {
namespace {

/// Of a completed table; one that the deck announces must stay below it.
constexpr std::int64_t max_pattern_points = 361;
constexpr double implied_angle_step = 10;

int report_too_many(File& log, std::int64_t count) {
  return fail(log, "ERROR! %d is too many radiation pattern points. Limit: %d\n", count,
              max_pattern_points);
}

/// Reads all the angles, or all the values, and the rest of the line that holds the last one.
int read_column(Block& block, PatternTable& table, double PatternPoint::*column,
                std::string_view name) {
  NumberStream numbers(block.input);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!numbers.read(table[i].*column)) {
      return fail(block.log, "ERROR! Cannot read radiation pattern %s %d of %d.\n", name, i + 1,
                  table.size());
    }
  }
  // Drops the rest of the line, so the next column or the next line-based reader starts on a fresh
  // one. Values therefore cannot share a line with the last angle.
  numbers.skip_line();
  return 0;
}

int read_angles(Block& block, PatternTable& table) {
  if (read_column(block, table, &PatternPoint::angle, "angle") != 0) return failure;
  // Equal neighbours pass. For 10, 20, 20, 15 this finds the 15, and as the first element is never
  // returned, fall - 1 exists.
  const auto fall = std::ranges::is_sorted_until(table, {}, &PatternPoint::angle);
  if (fall == table.end()) return 0;
  return fail(block.log, "ERROR! Radiation pattern angles must not fall: %g follows %g.\n",
              fall->angle, (fall - 1)->angle);
}

/// A negative count announces a table that brings its own angles.
int read_table(Block& block, std::int64_t announced, const std::string& units,
               PatternTable& table) {
  if (!is_one_of(units, "DM")) {
    return fail(block.log, "ERROR! Unknown radiation pattern units code: %s\n", units);
  }
  const std::int64_t count = std::abs(announced);
  if (count >= max_pattern_points) return report_too_many(block.log, count);
  if (count == 0) return fail(block.log, "ERROR! Number of radiation pattern points is 0.\n");

  // These angles stay for a positive count, so 19 points run from 0 to 180; a negative count has
  // them overwritten. The table must arrive empty.
  for (int i = 0; i < count; ++i) table.push_back({implied_angle_step * i, 0});
  if (announced < 0 && read_angles(block, table) != 0) return failure;
  if (read_column(block, table, &PatternPoint::value, "value") != 0) return failure;
  if (letter_code(units) == 'D') {
    for (PatternPoint& point : table) point.value = from_decibels(point.value);
  }

  table = complete_table(table);
  const std::int64_t completed = std::ssize(table);
  return completed > max_pattern_points ? report_too_many(block.log, completed) : 0;
}

}  // namespace

int read_pattern(Block& block, double array_rotation, PatternRecord& pattern) {
  std::string code;
  double degrees = 0;
  std::string units;
  const int fields = scan(next_line(block), code, degrees, units);
  // Everything is reset here, the old table included, so the cases below need set only what
  // differs. The rotation of the array is added to the antenna's own angle.
  pattern = {PatternKind::table, degrees * radians_per_degree + array_rotation, {}};

  if (int announced = 0; scan(code, announced) == 1) {
    if (fields < 3) return report_missing_inputs(block, 3);
    return read_table(block, announced, units, pattern.table);
  }

  if (fields < 2) return report_missing_inputs(block, 2);
  switch (letter_code(code)) {
    case 'D': pattern.kind = PatternKind::dipole; break;
    case 'G': pattern.kind = PatternKind::glide_slope; break;
    case 'F': pattern.table = complete_table(table_f()); break;
    case 'M': pattern.table = complete_table(table_m()); break;
    default: return fail(block.log, "ERROR! Unrecognized antenna code: %s\n", code);
  }
  return 0;
}

}  // namespace zevevar
