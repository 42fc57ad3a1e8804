// A moving plate. It has another position and grid at every flight point, so nothing is lit twice;
// the lanes hold whichever pairs of a facet and a flight point come next.

#include <optional>
#include <vector>

#include "common/text/print.h"
#include "engine/scatter/batch.h"
#include "engine/scatter/facet_model.h"
#include "engine/scatter/models.h"

namespace zevevar {
namespace {

// Both ends turn about the group's centre first and shift afterwards; the other order would swing
// the shift round too. The azimuth must take the same heading, because make_facet_grid() steps
// along the ends but sets the facets' attitude from the azimuth.
ScattererRecord place_plate(ScattererRecord plate, Vec3 group_centre, const ScattererState& state) {
  for (Vec3* end : {&plate.end1, &plate.end2}) {
    if (state.heading != 0) *end = group_centre + turned(*end - group_centre, state.heading);
    *end = *end + state.position;
  }
  plate.azimuth += state.heading;
  return plate;
}

template <class Real>
struct Sighting {
  Facet<Real> facet;
  BasicFlightPoint<Real> observer;  ///< Its velocity is relative to the plate.
};

/// Gathers sightings in point order, and adds their fields to the records a batch at a time.
class MovingPlate {
 public:
  MovingPlate(const Scene& scene, const ScattererRecord& record) : scene_(scene), record_(record) {}

  void add(std::size_t point, const FlightPoint& observer, const FacetGrid& grid) {
    // Everything that waits shares one set of lights, so it must be scattered before the set is
    // replaced. Under the automatic code with a far-field distance of 1000, a plate that moves
    // from 900 to 1100 changes here from single elements to whole arrays. The first call finds the
    // optional empty, flushes nothing and builds the first set.
    if (grid.illumination != illumination_) {
      flush();
      illumination_ = grid.illumination;
      // The unmoved record will do: plate_lights() reads just its mode and material.
      lights_ = plate_lights(scene_.station, record_, grid.illumination);
    }
    for (std::size_t row = 0; row < grid.rows; ++row) {
      for (std::size_t column = 0; column < grid.columns; ++column) {
        // Flushing before the push keeps at most batch_size entries waiting, and leaves the last
        // ones for the caller to flush. A point's facets may fall into two batches; its record is
        // then updated in both.
        if (waiting_.size() == batch_size) flush();
        waiting_.push_back({point, {facet_at(grid, row, column), observer}});
      }
    }
  }

  void flush() {
    with_widest_pack([this]<class Real>() { scatter_waiting<Real>(); });
    for (const Entry& entry : waiting_) {
      accumulate_field(scene_.stores.update_field_record(entry.point), entry.contribution);
    }
    waiting_.clear();
  }

  [[nodiscard]] const FacingCount& facing() const { return facing_; }

 private:
  struct Entry {
    std::size_t point;
    Sighting<double> sighting;
    FieldContribution contribution{};
  };

  template <class Real>
  void scatter_waiting() {
    for (std::size_t first = 0; first < waiting_.size(); first += lane_count<Real>) {
      const Lanes lanes = lanes_from<Real>(first, waiting_.size());
      const auto sighting_in = [&](std::size_t lane) {
        return waiting_[lanes.item(lane)].sighting;
      };
      const auto contribution = scatter(gather<Sighting<Real>>(sighting_in), lanes.used);
      for (std::size_t lane = 0; lane < lanes.used; ++lane) {
        waiting_[first + lane].contribution = lane_of<FieldContribution>(contribution, lane);
      }
    }
    // scatter() tests each waiting facet against each source, so 1000 entries and 12 sources add
    // 12,000. This relies on lights_ still being the set that lit them.
    facing_.examined += std::ssize(waiting_) * count_sources(lights_);
  }

  template <class Real>
  BasicFieldContribution<Real> scatter(const Sighting<Real>& sighting, std::size_t lanes_used) {
    const auto& [facet, observer] = sighting;
    const SightLines<Real> sight = sight_lines(facet, observer, record_.two_sided);
    BasicFieldContribution<Real> contribution{};
    for (const PlateLight& light : lights_) {
      const double k = light.record->wavenumber;
      // The view depends on the wavenumber but not on the source, so one for each array is enough.
      const View<Real> view = view_facet(facet, sight, k);
      for (const Source& source : light.sources) {
        const Ray<Real> ray = ray_from(source, facet);
        // Counted before sight.hidden joins in, so that the percentage logged at the end concerns
        // the sources' side alone.
        facing_.not_facing += count_lanes(is_not_facing(ray), lanes_used);
        const Mask<Real> dark = is_not_facing(ray) || sight.hidden;
        // Skips the source only if all lanes are dark. In a mixed pack the dark lanes are computed
        // too, and facet_field() gets the mask.
        if (!any(!dark)) continue;

        const Incidence<Real> incidence =
            light_facet(facet, light, source, ray, source_field(light, source, facet.centre));
        const Phase<Real> beat = view.doppler - direct_doppler(source.position, observer, k);
        add_contribution(contribution, light.array, facet_field(facet, incidence, view, dark),
                         doppler_weights(beat));
      }
    }
    return contribution;
  }

  const Scene& scene_;
  const ScattererRecord& record_;
  std::optional<Illumination> illumination_;  ///< Of all that is waiting.
  std::vector<PlateLight> lights_;
  std::vector<Entry> waiting_;
  FacingCount facing_;
};

}  // namespace

int moving_plate_scatter(const Scene& scene, const ScattererRecord& record, int plate_number,
                         Vec3 plate_group_centre) {
  RunStores& stores = scene.stores;
  // The loop below reads one state with each flight point, so the counts must agree.
  if (stores.state_count() != stores.point_count()) {
    return fail(scene.log,
                "ERROR! Moving plate %d has states for %d flight points, not %d. "
                "Repeat the SG command after FP.\n",
                plate_number, stores.state_count(), stores.point_count());
  }

  scene.progress.begin_work(static_cast<std::int64_t>(stores.point_count()));
  stores.open_flight_points();
  stores.open_scatterer_states();
  stores.begin_field_update();
  MovingPlate plate(scene, record);
  for (std::size_t point = 0; point < stores.point_count(); ++point) {
    const FlightPoint aircraft = stores.next_flight_point();
    const ScattererState state = stores.next_scatterer_state();
    // A failed read still passes through the flush and the closing below, and stores.check() then
    // settles the return value.
    if (stores.failed()) break;
    const auto grid = make_facet_grid(scene.station, place_plate(record, plate_group_centre, state),
                                      plate_number, scene.log);
    if (!grid) return failure;
    plate.add(point, {aircraft.position, aircraft.velocity - state.velocity}, *grid);
    scene.progress.work_done(1);
  }
  // The last batch is still waiting here, and must reach the records before the update ends.
  plate.flush();
  stores.end_field_update();
  stores.close_flight_points();
  stores.close_scatterer_states();
  if (stores.check(scene.log) != 0) return failure;

  // The test also keeps percent_not_facing() from dividing by zero, as a source that is not facing
  // has been examined. 30 out of 1200 are logged as 2.5 %.
  if (plate.facing().not_facing > 0) {
    print(scene.log,
          "WARNING! Reflective plate %1d is not facing the system %1.1f %%\n"
          "of the time.  Part or all of the field is not calculated.\n",
          plate_number, percent_not_facing(plate.facing()));
  }
  return 0;
}

}  // namespace zevevar
