/// The models work a batch at a time, so their memory is the same however long the flight. Here is
/// how a batch is dealt out to packs, and the pass over the stores that the fixed obstacles share.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/math/pack.h"
#include "engine/scatter/models.h"

namespace zevevar {

/// Enough to share out the cost of lighting a facet or segment, few enough to stay in the cache.
inline constexpr std::size_t batch_size = 512;

/// Neighbouring items of a list that make up one pack.
struct Lanes {
  std::size_t first;
  std::size_t used;  ///< The last pack of a list may not be full.

  /// Spare lanes repeat the last item, and their results are dropped.
  [[nodiscard]] std::size_t item(std::size_t lane) const {
    return first + std::min(lane, used - 1);
  }
};

template <class Real>
Lanes lanes_from(std::size_t first, std::size_t list_size) {
  return {first, std::min(lane_count<Real>, list_size - first)};
}

/// A pack of flight points, and the field that the obstacle sends to them.
template <class Real>
struct Observers {
  Lanes lanes;  ///< Indices of the points in the whole flight.
  BasicFlightPoint<Real> point;
  BasicFieldRecord<Real> field{};
};

template <class Real>
std::vector<Observers<Real>> pack_points(std::size_t first, std::span<const FlightPoint> points) {
  std::vector<Observers<Real>> packs;
  for (std::size_t i = 0; i < points.size(); i += lane_count<Real>) {
    const Lanes lanes = lanes_from<Real>(i, points.size());
    const auto point_in = [&](std::size_t lane) { return points[lanes.item(lane)]; };
    packs.push_back({{first + i, lanes.used}, gather<BasicFlightPoint<Real>>(point_in)});
  }
  return packs;
}

/// Calls `scatter` with each batch, a vector of `Observers` whose fields it fills, and adds those
/// to the field records.
template <class Scatter>
int scatter_in_batches(const Scene& scene, Scatter scatter) {
  RunStores& stores = scene.stores;
  stores.open_flight_points();
  stores.begin_field_update();
  std::vector<FlightPoint> points;
  std::vector<FieldRecord> fields;
  for (std::size_t first = 0; first < stores.point_count(); first += batch_size) {
    points.resize(std::min(batch_size, stores.point_count() - first));
    fields.resize(points.size());
    for (FlightPoint& point : points) point = stores.next_flight_point();
    if (stores.failed()) break;

    with_widest_pack([&]<class Real>() {
      std::vector<Observers<Real>> batch = pack_points<Real>(first, points);
      scatter(batch);
      for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = lane_of<FieldRecord>(batch[i / lane_count<Real>].field, i % lane_count<Real>);
      }
    });

    for (std::size_t i = 0; i < fields.size(); ++i) {
      add_fields(stores.update_field_record(first + i), fields[i]);
    }
  }
  stores.end_field_update();
  stores.close_flight_points();
  return stores.check(scene.log);
}

}  // namespace zevevar
