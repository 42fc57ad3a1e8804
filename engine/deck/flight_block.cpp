/*
 * Reads an FP block and lays the flight out as points in the run's stores. The unit codes and the
 * origin come first, since the pattern readers scale with them. Approaches, level runs and orbits
 * become a Track and a path that fly() samples, while user points come from a side file; both ways
 * end in put(), which passes each point to the store and its position to the clock. The number of
 * points must be fixed by create_points() before the first put(). The clock's profile is taken
 * once reading is over.
 */
#include <cmath>
#include <optional>
#include <string>

#include "common/text/print.h"
#include "engine/deck/blocks.h"
#include "engine/deck/length_units.h"
#include "engine/deck/side_file.h"
#include "engine/motion/flight_path.h"

namespace zevevar {
namespace {

/// So many points make a field file of 3 GB; more are a mistake in the deck.
constexpr int max_point_count = 10'000'000;

std::optional<double> feet_per_second(std::string_view units) {
  switch (letter_code(units)) {
    case 'F': return 1;
    case 'K':
    case 'N': return feet_per_second_per_knot;
    case 'M': return feet_per_metre;
    default: return std::nullopt;
  }
}

/// Reads one FP block and puts its points into the store. Heights in the block are always in feet.
class FlightReader {
 public:
  // The reader keeps references, so the block, settings and stores must outlive it.
  FlightReader(Block& block, const SystemSettings& settings, RunStores& stores)
      : block_(block), log_(block.log), settings_(settings), stores_(stores) {}

  int read() {
    std::string pattern;
    if (read_codes(pattern) != 0 || read_origin() != 0) return failure;
    switch (letter_code(pattern)) {
      case 'A': return read_approach();
      case 'B': return read_level_run();
      case 'C':
      case 'D': return read_orbit();
      case 'U': return read_user_points();
      default: return fail(log_, "ERROR! Unrecognized flight pattern code: %s\n", pattern);
    }
  }

  [[nodiscard]] FlightProfile profile() const { return clock_.profile(); }

 private:
  int read_codes(std::string& pattern) {
    std::string distance;
    std::string velocity;
    std::string side;
    if (!read_fields(block_, pattern, distance, velocity, side)) return failure;
    const std::optional<double> feet = feet_per_unit(distance, "FMN", settings_);
    if (!feet) {
      return fail(log_, "ERROR! Unrecognized flight pattern distance units: %s.\n", distance);
    }
    const std::optional<double> speed_unit = feet_per_second(velocity);
    if (!speed_unit) {
      return fail(log_, "ERROR! Unrecognized flight pattern velocity units: %s.\n", velocity);
    }
    if (!is_one_of(side, "BF")) {
      return fail(log_, "ERROR! Invalid value for backcourse flag: %s\n", side);
    }
    feet_ = *feet;
    speed_unit_ = *speed_unit;
    placement_.back_course = letter_code(side) == 'B';
    return 0;
  }

  int read_origin() {
    double offset = 0;
    Vec3 origin{};
    if (!read_fields(block_, offset, origin.x, origin.y)) return failure;
    // The sign is dropped: -500 and 500 mean the same offset.
    placement_.back_course_offset = std::abs(offset) * feet_;
    placement_.origin = feet_ * origin;
    return 0;
  }

  int read_approach() {
    Track given{};
    Approach approach{};
    const int fields = scan(next_line(block_), given.start, given.end, given.step,
                            approach.azimuth_degrees, approach.glide_angle, approach.intercept,
                            approach.height_at_zero, approach.level_off_height);
    if (fields < 7) return report_missing_inputs(block_, 7);
    // The eighth field is optional; without it the level-off height equals height_at_zero.
    if (fields == 7) approach.level_off_height = approach.height_at_zero;
    int deceleration_flag = 0;
    if (!read_fields(block_, given.speed, deceleration_flag)) return failure;

    approach.glide_angle *= radians_per_degree;
    approach.intercept *= feet_;
    approach.decelerates = deceleration_flag != 0;
    if (settings_.system_type == SystemType::glide_slope) {
      // A glide slope approach is flown with y and azimuth zero, whatever the deck gives; the
      // origin's x still counts.
      placement_.origin.y = 0;
      approach.azimuth_degrees = 0;
    }
    const Track track = make_track(given.start * feet_, given.end * feet_, given.step * feet_,
                                   given.speed * speed_unit_);
    if (create_points(track) != 0) return failure;
    return fly(approach_path(approach, track, placement_), track);
  }

  int read_level_run() {
    Track given{};  // From one elevation angle to another.
    double azimuth_degrees = 0;
    double height = 0;
    if (!read_track(given, azimuth_degrees, height)) return failure;
    // Height and result are both in feet, so the units of distance apply to the step alone. At
    // 1000 ft, an elevation of 45 degrees lies 1000 ft out and one of 3 degrees about 19081 ft.
    const auto distance_at = [&](double degrees) {
      return height / std::tan(degrees * radians_per_degree);
    };
    const Track track = make_track(distance_at(given.start), distance_at(given.end),
                                   given.step * feet_, given.speed * speed_unit_);
    if (create_points(track) != 0) return failure;
    return fly(level_path(azimuth_degrees, height, track, placement_), track);
  }

  int read_orbit() {
    Track given{};
    double radius = 0;
    double height = 0;
    if (!read_track(given, radius, height)) return failure;
    // Start, end and step are angles in degrees and are not scaled by feet_. On the back course
    // the arc moves half a turn: -35 to 35 becomes 145 to 215.
    const double turn = placement_.back_course ? 180 : 0;
    const Track track =
        make_track(given.start + turn, given.end + turn, given.step, given.speed * speed_unit_);
    if (create_points(track) != 0) return failure;
    return fly(orbit_path(radius * feet_, height, track, placement_), track);
  }

  /// The last two lines of a level run or an orbit.
  bool read_track(Track& track, double& azimuth_or_radius, double& height) {
    return read_fields(block_, track.start, track.end, track.step, azimuth_or_radius, height) &&
           read_fields(block_, track.speed);
  }

  int read_user_points() {
    std::string name = next_line(block_);
    trim_blanks(name);
    if (name.empty()) return report_missing_inputs(block_, 1);
    File file;
    if (open_side_file(file, name, log_) != 0) return failure;

    // Wrapping the side file in a block lets read_fields take the count from it.
    Block count_line{file, log_, "FP User", block_.line_number};
    int count = 0;
    if (!read_fields(count_line, count) || create_points(count, name) != 0) return failure;

    NumberStream numbers(file);
    // A store failure ends the loop without an error here; read_flight_profile finds it through
    // stores.check().
    for (int i = 0; i < count && !stores_.failed(); ++i) {
      Vec3 place{};
      Vec3 velocity{};
      if (!numbers.read(place.x, place.y, place.z, velocity.x, velocity.y, velocity.z)) {
        return fail(log_,
                    "ERROR! Unexpected end of file while reading user-defined flight profile.\n");
      }
      // All three coordinates are in the block's distance units, height included. Only the origin
      // of the placement is applied, not the back-course settings.
      const FlightPoint point{feet_ * place + placement_.origin, speed_unit_ * velocity};
      if (put(point, length(point.velocity)) != 0) return failure;
    }
    return 0;
  }

  int create_points(const Track& track) {
    return create_points(count_points(track),
                         formatted("%g to %g in steps of %g", track.start, track.end, track.step));
  }

  int create_points(double count, const std::string& origin) {
    // The count stays a double until it has passed this test, so a huge or infinite one is refused
    // before the cast, and NaN fails both comparisons. 10000000 itself is accepted.
    if (count >= 1 && count <= max_point_count) {
      stores_.create_flight_points(static_cast<std::size_t>(count));
      return 0;
    }
    return fail(log_, "ERROR! Invalid number of flight points: %.15g (%s). Limits: 1 to %d\n",
                count, origin, max_point_count);
  }

  int fly(const FlightPath& path, const Track& track) {
    for (std::size_t i = 0; i < stores_.point_count() && !stores_.failed(); ++i) {
      if (put(path(i), std::abs(track.speed)) != 0) return failure;
    }
    return 0;
  }

  int put(const FlightPoint& point, double speed) {
    // User points bring their own velocities, so the speed is tested at each point, before the
    // point is stored or the clock moves on.
    if (!std::isfinite(speed)) return fail(log_, "ERROR! Invalid flight speed: %g.\n", speed);
    stores_.put_flight_point(point);
    clock_.pass(point.position, speed);
    return 0;
  }

  Block& block_;
  File& log_;
  const SystemSettings& settings_;
  RunStores& stores_;
  double feet_ = 1;        ///< Per unit of distance.
  double speed_unit_ = 1;  ///< In feet per second.
  Placement placement_{};
  FlightClock clock_;
};

}  // namespace

int read_flight_profile(Block& block, const SystemSettings& settings, RunStores& stores,
                        FlightProfile& profile) {
  FlightReader reader(block, settings, stores);
  const int result = reader.read();
  // Runs after a failed read as well. The check follows it so as to catch a failure while
  // finishing, and also one that made a point loop stop early.
  stores.finish_flight_points();
  if (result != 0 || stores.check(block.log) != 0) return failure;

  profile = reader.profile();
  if (!std::isfinite(profile.sample_time) || !std::isfinite(profile.time_constant)) {
    return fail(block.log,
                "ERROR! Flight times are not finite: sample time %g, time constant %g.\n",
                profile.sample_time, profile.time_constant);
  }
  // Only now is it certain that a user's file holds as many points as it announces.
  stores.create_field_records(profile.point_count);
  return stores.check(block.log);
}

}  // namespace zevevar
