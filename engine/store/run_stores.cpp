/*
 * Sets up, checks and discards a run's three record stores, which use memory or else temporary
 * files in the scratch folder; the create calls return nothing, so a failure waits in its store
 * until `check` logs it.
 */
#include "engine/store/run_stores.h"

#include "common/text/print.h"

namespace zevevar {

void RunStores::create_flight_points(std::size_t count) {
  points_.create(count, scratch_path_, "flight.tmp");
}

void RunStores::create_field_records(std::size_t count) {
  fields_.create(count, scratch_path_, "fields.tmp", "fields1.tmp");
  fields_.fill_with_zeros();
}

void RunStores::create_scatterer_states(std::size_t count) {
  states_.create(count, scratch_path_, "dynscat.tmp");
}

int RunStores::check(File& log) const {
  const auto report = [&](const Path& path) {
    return fail(log, "ERROR! Cannot read or write temporary file %s\n", path.text());
  };
  // If several stores have failed, only the first in this order is logged.
  if (points_.failed()) return report(points_.failed_path());
  if (fields_.failed()) return report(fields_.failed_path());
  if (states_.failed()) return report(states_.failed_path());
  return 0;
}

void RunStores::release_run_stores() {
  points_.release();
  states_.release();
  fields_.release();
}

}  // namespace zevevar
