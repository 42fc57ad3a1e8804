#pragma once

#include <atomic>
#include <utility>

#include "engine/antenna/station.h"
#include "engine/motion/records.h"
#include "engine/run/run_files.h"
#include "engine/scatter/facet_table.h"
#include "engine/store/run_stores.h"

namespace zevevar {

/// Everything that belongs to one run. The starting thread makes it; from then on the worker alone
/// touches it, and destroys it before the host learns that the run has ended.
struct Run {
  explicit Run(Path scratch_path) : stores(std::move(scratch_path)) {}

  RunFiles files;
  Station station;
  FlightProfile profile;
  RunStores stores;
  FacetContributionTable facet_table;
};

/// Carries out the deck's commands up to EN. Returns 0, or non-zero after logging an error or a
/// stop.
int interpret_deck(Run& run, const std::atomic<bool>& stop_flag, std::atomic<int>& run_progress);

/// The EN command: computes the incident field, writes and closes the field file, and writes the
/// log's table of total fields and the diagnostic files.
int compute_fields(Run& run);

}  // namespace zevevar
