/// The values in one row of the table, before filtering and normalisation.
#pragma once

#include "common/field_file.h"
#include "post/receiver.h"
#include "post/settings.h"

namespace zevevar {

/// In the table's distance units.
double reference_value(const PostSettings& settings, Vec3 position);

/// Twice the magnitude of a CSB or SBO field, or its phase in degrees.
double field_output(const PenDefinition& pen, const FieldFileBlock& block);

/// The course deviation or the flag, with the trace's flight correction. `point` counts from 0.
Reading receiver_output(const PenDefinition& pen, StationType station, const FieldFileBlock& block,
                        int point, ReceiverFiles files);

}  // namespace zevevar
