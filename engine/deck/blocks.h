/// The readers of the deck's blocks. Each returns 0, or non-zero after logging an error; the run
/// then ends, so what a failed reader leaves in the records does not matter.
#pragma once

#include <string>

#include "common/text/input_lines.h"
#include "engine/antenna/station.h"
#include "engine/motion/records.h"
#include "engine/scatter/scatterer.h"
#include "engine/store/run_stores.h"

namespace zevevar {

/// SY: the settings, and the carrier of each array.
int read_system(Block& block, Station& station);

/// CO and CL: all of the array but its carrier. Raises the far-field distance to the array's own.
int read_array(Block& block, SystemSettings& settings, ArrayRecord& array);

/// The antenna line of a CO or CL block, and the table that may follow it.
int read_pattern(Block& block, double array_rotation, PatternRecord& pattern);

/// FP: the profile, with new stores of flight points and of zero field records.
int read_flight_profile(Block& block, const SystemSettings& settings, RunStores& stores,
                        FlightProfile& profile);

/// SP and SW. A plate with an invalid material code keeps the record's material.
int read_scatterer(Block& block, const SystemSettings& settings, ScattererRecord& record);

/// SG: a new store of scatterer states, from a waypoint file.
int read_dynamic_scatterer(std::string file_name, const FlightProfile& profile, RunStores& stores,
                           File& log);

/// Looks ahead to the next SG or EN for the middle of the box around the plates' lower edges, about
/// which a moving group turns. The deck is left where it was.
Vec3 find_plate_centre(File& deck, const SystemSettings& settings);

}  // namespace zevevar
