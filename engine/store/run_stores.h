#pragma once

#include <utility>

#include "common/field_record.h"
#include "engine/motion/records.h"
#include "engine/store/store.h"

namespace zevevar {

/// What a run keeps for each flight point. Whoever has used the stores ends by calling `check`.
class RunStores {
 public:
  /// The folder of the temporary files.
  explicit RunStores(Path scratch_path) : scratch_path_(std::move(scratch_path)) {}

  void create_flight_points(std::size_t count);
  void put_flight_point(const FlightPoint& point) { points_.put(point); }
  void finish_flight_points() { points_.finish(); }
  void open_flight_points() { points_.open(); }
  FlightPoint next_flight_point() { return points_.next(); }
  void close_flight_points() { points_.close(); }
  [[nodiscard]] std::size_t point_count() const { return points_.size(); }

  /// The scattered field, which starts at zero.
  void create_field_records(std::size_t count);
  void open_field_records() { fields_.open(); }
  FieldRecord next_field_record() { return fields_.next(); }
  void close_field_records() { fields_.close(); }
  void begin_field_update() { fields_.begin_update(); }
  FieldRecord& update_field_record(std::size_t point) { return fields_.update(point); }
  void end_field_update() {
    if (!failed()) fields_.end_update();
  }

  void create_scatterer_states(std::size_t count);
  void put_scatterer_state(const ScattererState& state) { states_.put(state); }
  void finish_scatterer_states() { states_.finish(); }
  void open_scatterer_states() { states_.open(); }
  ScattererState next_scatterer_state() { return states_.next(); }
  void close_scatterer_states() { states_.close(); }
  [[nodiscard]] std::size_t state_count() const { return states_.size(); }

  /// Whether a temporary file has failed, so that there is no point in going on.
  [[nodiscard]] bool failed() const {
    return points_.failed() || fields_.failed() || states_.failed();
  }
  /// 0, or `failure` after logging the temporary file that has failed.
  [[nodiscard]] int check(File& log) const;

  /// Frees the blocks and removes the temporary files.
  void release_run_stores();

 private:
  Path scratch_path_;
  Store<FlightPoint> points_;
  Store<FieldRecord> fields_;
  Store<ScattererState> states_;
};

}  // namespace zevevar
