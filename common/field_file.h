/// The layout of the field file, the one channel from a run to the post-processor: a header, then
/// one block for each observation point. Everything is little-endian, with no padding.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "common/field_record.h"
#include "common/vec3.h"

namespace zevevar {

/// Stored member by member, since the struct has padding.
struct FieldFileHeader {
  std::int32_t point_count;
  double sample_time;    ///< Mean time from one point to the next, seconds.
  double time_constant;  ///< Of the indicator filter, seconds.
};

inline constexpr std::int64_t field_file_header_size = 20;

struct FieldFileBlock {
  Vec3 position;
  FieldRecord scattered;
  FieldRecord incident;
};

// Values go to and from the file as they lie in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(std::numeric_limits<double>::is_iec559);
static_assert(sizeof(FieldFileBlock) == 312);

}  // namespace zevevar
