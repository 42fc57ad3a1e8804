/// The scattering models. Each adds one obstacle's field to the record of every flight point, in
/// one pass over the stores, and returns 0, or non-zero after logging an error. All of them see a
/// reflecting ground, whatever the deck's ground code.
#pragma once

#include "common/platform/file.h"
#include "engine/antenna/station.h"
#include "engine/scatter/facet_table.h"
#include "engine/scatter/progress.h"
#include "engine/scatter/scatterer.h"
#include "engine/store/run_stores.h"

namespace zevevar {

/// What a model works with.
struct Scene {
  const Station& station;
  RunStores& stores;
  Progress& progress;
  File& log;
};

int plate_scatter(const Scene& scene, const ScattererRecord& record, int plate_number,
                  FacetContributionTable& facet_table);

/// At each flight point the plate is turned about the group's centre and shifted, as the scatterer
/// state of that point says.
int moving_plate_scatter(const Scene& scene, const ScattererRecord& record, int plate_number,
                         Vec3 plate_group_centre);

int wire_scatter(const Scene& scene, const ScattererRecord& record, int wire_number);

}  // namespace zevevar
