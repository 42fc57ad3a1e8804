/// An amplitude detector fed by the course and the clearance carrier.
#pragma once

#include "common/field_record.h"
#include "common/platform/file.h"
#include "post/settings.h"

namespace zevevar {

/// The field at the aircraft, summed over one or both of a point's records.
using FieldSums = FieldRecord;

/// Where the receiver writes.
struct ReceiverFiles {
  File& log;
  File& terms;  ///< A diagnostic: one line for each tone of each call.
};

void write_terms_header(File& terms);

enum class ReceiverStatus { ok = 0, no_tone = 1, no_carrier = 2 };

struct Reading {
  ReceiverStatus status;  ///< A failure has been logged.
  double value;           ///< Course deviation or flag, in the trace's units.
};

/// `clr_level_applied` weighs the clearance carrier in the composite carrier. Where one carrier is
/// absent it becomes 1, and stays so for the point's second reading.
Reading receiver(const PenDefinition& pen, const FieldSums& sums, double& clr_level_applied,
                 ReceiverFiles files);

}  // namespace zevevar
