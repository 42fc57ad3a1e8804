// A fixed plate. Each facet is lit once for a whole batch of flight points, which fill the lanes.

#include <vector>

#include "common/text/print.h"
#include "engine/scatter/batch.h"
#include "engine/scatter/facet_model.h"
#include "engine/scatter/models.h"

namespace zevevar {
namespace {

// What outlasts a batch: scatter_in_batches calls scatter_plate repeatedly with the same plate,
// while the Lighting is made anew for each batch.
struct FixedPlate {
  FacetGrid grid;
  std::vector<PlateLight> lights;
  bool two_sided;
  // Each batch examines the same facets and sources again, so two batches double both counts and
  // leave their ratio unchanged.
  FacingCount facing;
};

/// One array's part in the work on a batch.
template <class Real>
struct Lighting {
  struct FacingSource {
    // The list leaves out sources that do not face the facet, so the position in it cannot serve
    // to find the source's entry in direct_doppler.
    std::size_t index;
    Incidence<Real> incidence;
  };

  const PlateLight* light;
  std::vector<Phase<Real>> direct_doppler{};  ///< For each pack of points, for each source.
  std::vector<FacingSource> facing{};         ///< For the facet in hand.
};

// The direct phases depend on points and sources but not on the facet, so they are worked out
// once, ahead of the loop over facets. The result points into plate.lights, which must outlive it.
template <class Real>
std::vector<Lighting<Real>> prepare_lighting(const FixedPlate& plate,
                                             const std::vector<Observers<Real>>& batch) {
  std::vector<Lighting<Real>> arrays;
  for (const PlateLight& light : plate.lights) {
    Lighting<Real>& lighting = arrays.emplace_back(Lighting<Real>{&light});
    lighting.direct_doppler.reserve(batch.size() * light.sources.size());
    // The packs form the outer loop because facet_contribution relies on it: with 3 sources,
    // source 1 of pack 2 is at 2 * 3 + 1 = 7.
    for (const Observers<Real>& observers : batch) {
      for (const Source& source : light.sources) {
        lighting.direct_doppler.push_back(
            direct_doppler(source.position, observers.point, light.record->wavenumber));
      }
    }
  }
  return arrays;
}

/// Finds the sources that face the facet, which is the same in every lane, and returns their
/// number.
template <class Real>
std::int64_t light_up(std::vector<Lighting<Real>>& arrays, const Facet<Real>& facet) {
  const auto centre = lane_of<Vec3>(facet.centre, 0);
  std::int64_t count = 0;
  for (Lighting<Real>& lighting : arrays) {
    const PlateLight& light = *lighting.light;
    // The list still holds the previous facet's sources, which would otherwise be added again.
    lighting.facing.clear();
    for (std::size_t index = 0; index < light.sources.size(); ++index) {
      const Source& source = light.sources[index];
      const Ray<Real> ray = ray_from(source, facet);
      if (any(is_not_facing(ray))) continue;
      // Source and centre are the same for every lane, so the field is computed once as a scalar
      // and then copied to the lanes.
      const auto field = broadcast<BasicSignal<Real>>(source_field(light, source, centre));
      lighting.facing.push_back({index, light_facet(facet, light, source, ray, field)});
      ++count;
    }
  }
  return count;
}

template <class Real>
BasicFieldContribution<Real> facet_contribution(const std::vector<Lighting<Real>>& arrays,
                                                const Facet<Real>& facet,
                                                const SightLines<Real>& sight, std::size_t pack) {
  BasicFieldContribution<Real> contribution{};
  for (const Lighting<Real>& lighting : arrays) {
    if (lighting.facing.empty()) continue;
    const PlateLight& light = *lighting.light;
    // The sight lines serve both arrays, but the view depends on the wavenumber and so is made for
    // each array that has a facing source.
    const View<Real> view = view_facet(facet, sight, light.record->wavenumber);
    const Phase<Real>* direct = &lighting.direct_doppler[pack * light.sources.size()];
    for (const auto& [index, incidence] : lighting.facing) {
      // What counts is the Doppler phase by way of the facet less that of the direct path from the
      // same source.
      add_contribution(contribution, light.array, facet_field(facet, incidence, view, sight.hidden),
                       doppler_weights(view.doppler - direct[index]));
    }
  }
  return contribution;
}

/// Adds a facet's field to a batch, shows each pack's contribution to `keep`, and returns how many
/// of the points see the facet.
template <class Real, class Keep>
std::int64_t scatter_facet(std::vector<Observers<Real>>& batch,
                           const std::vector<Lighting<Real>>& arrays, const Facet<Real>& facet,
                           bool two_sided, Keep keep) {
  std::int64_t in_view = 0;
  for (std::size_t pack = 0; pack < batch.size(); ++pack) {
    Observers<Real>& observers = batch[pack];
    const SightLines<Real> sight = sight_lines(facet, observers.point, two_sided);
    // The pack is passed over only if the facet is hidden from all its lanes; in a mixed pack,
    // facet_field puts zero in the hidden ones.
    if (!any(!sight.hidden)) {
      // The zero must still be handed over, or the table would go on showing an earlier plate's
      // contribution in this cell.
      keep(observers.lanes, BasicFieldContribution<Real>{});
      continue;
    }
    const BasicFieldContribution<Real> contribution =
        facet_contribution(arrays, facet, sight, pack);
    accumulate_field(observers.field, contribution);
    keep(observers.lanes, contribution);
    // Only lanes with a point of their own count. With 5 points in packs of 4, the second pack
    // adds at most 1.
    in_view += count_lanes(!sight.hidden, observers.lanes.used);
  }
  return in_view;
}

template <class Real>
void scatter_plate(std::vector<Observers<Real>>& batch, FixedPlate& plate, Progress& progress,
                   FacetContributionTable& facet_table) {
  std::vector<Lighting<Real>> arrays = prepare_lighting(plate, batch);
  const std::int64_t sources = count_sources(plate.lights);
  for (std::size_t row = 0; row < plate.grid.rows; ++row) {
    for (std::size_t column = 0; column < plate.grid.columns; ++column) {
      const auto facet = broadcast<Facet<Real>>(facet_at(plate.grid, row, column));
      const std::int64_t facing = light_up(arrays, facet);
      plate.facing.examined += sources;
      // With 8 sources of which 6 face the facet, 8 are added to those examined and 2 to those not
      // facing.
      plate.facing.not_facing += sources - facing;

      const auto keep = [&](Lanes lanes, const BasicFieldContribution<Real>& contribution) {
        if (!facet_table.is_kept()) return;
        // The spare lanes must be left out: they repeat the last point, and their indices could
        // run past the end of the flight.
        for (std::size_t lane = 0; lane < lanes.used; ++lane) {
          facet_table.cell(lanes.first + lane, row, column) =
              lane_of<FieldContribution>(contribution, lane);
        }
      };
      // Work is the number of facing sources times the number of points that see the facet, so
      // hidden or unlit combinations report none.
      progress.work_done(facing * scatter_facet(batch, arrays, facet, plate.two_sided, keep));
    }
  }
}

}  // namespace

int plate_scatter(const Scene& scene, const ScattererRecord& record, int plate_number,
                  FacetContributionTable& facet_table) {
  const auto grid = make_facet_grid(scene.station, record, plate_number, scene.log);
  if (!grid) return failure;
  FixedPlate plate{
      *grid, plate_lights(scene.station, record, grid->illumination), record.two_sided, {}};

  const std::size_t sightings = grid->rows * grid->columns * scene.stores.point_count();
  // This is the upper limit, with every source facing and every point in view: 10 by 20 facets,
  // 1000 points and 4 sources make 800000.
  scene.progress.begin_work(static_cast<std::int64_t>(sightings) * count_sources(plate.lights));
  // The parameter is generic because with_widest_pack chooses the number type of the batch.
  const auto scatter = [&](auto& batch) {
    scatter_plate(batch, plate, scene.progress, facet_table);
  };
  if (scatter_in_batches(scene, scatter) != 0) return failure;

  // The counts are complete only after the last batch, so the warning comes once for each plate.
  // It does not make the plate fail.
  if (plate.facing.not_facing > 0) {
    print(scene.log,
          "WARNING! %1.1f %% of reflective plate %1d is not facing\n"
          "the system.  Part or all of the field is not calculated.\n",
          percent_not_facing(plate.facing), plate_number);
  }
  return 0;
}

}  // namespace zevevar
