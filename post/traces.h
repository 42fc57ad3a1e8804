/// The columns of the table, and the stages that make and write them.
#pragma once

#include <span>
#include <vector>

#include "common/platform/file.h"
#include "post/settings.h"

namespace zevevar {

/// Each column has one value for each flight point.
struct Traces {
  std::vector<double> position;               ///< The reference variable.
  std::vector<std::vector<double>> out_data;  ///< One column for each pen.
};

/// Computes finished traces from the field file in `folder`. Returns 0, or non-zero after logging
/// an error.
int calcoutput(const PostSettings& settings, const Path& folder, File& log, Traces& traces);

/// The indicator's lag: the low-pass 1/(1 + time_constant s), by the bilinear transform. A flight
/// at rest has no time to filter over, and its trace stays as it is.
void cdi_filter(std::span<double> trace, double sample_time, double time_constant);

/// Makes all field magnitudes relative to one maximum, and converts those that ask for decibels.
void normalize_field_outputs(const std::vector<PenDefinition>& pens, Traces& traces);

/// Writes the result table. Returns 0, or `failure` after logging an error; no part of a table
/// stays.
int printoutput(const PostSettings& settings, const Traces& traces, File& log);

}  // namespace zevevar
