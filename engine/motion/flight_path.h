/// The geometry and timing of the built-in flight patterns.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/motion/records.h"

namespace zevevar {

/// Evenly spaced values of a pattern's parameter s, a distance or an angle.
struct Track {
  double start;
  double end;
  double step;   ///< Negative if s falls.
  double speed;  ///< Negative if s falls.
};

/// The signs of `step` and `speed` are ignored.
Track make_track(double start, double end, double step, double speed);

/// A whole number, but for an absurd track it may be huge or not finite. The last point is the one
/// nearest to the track's end.
double count_points(const Track& track);

/// Where a pattern lies.
struct Placement {
  Vec3 origin;
  bool back_course;
  double back_course_offset;  ///< Not negative.
};

/// The flight point of each index from 0.
using FlightPath = std::function<FlightPoint(std::size_t)>;

/// Level flight, then a glide path, then a level-off; s is the distance along the track.
struct Approach {
  double azimuth_degrees;
  double glide_angle;
  double intercept;  ///< The value of s from which on the flight is level.
  double height_at_zero;
  double level_off_height;
  bool decelerates;  ///< To rest, along the level-off.
};

/// The track's point count must be sound.
FlightPath approach_path(const Approach& approach, const Track& track, const Placement& placement);

/// Straight and level through the x axis at the origin's x; s is the distance from there.
FlightPath level_path(double azimuth_degrees, double height, const Track& track,
                      const Placement& placement);

/// A level arc about the origin; s is the azimuth in degrees.
FlightPath orbit_path(double radius, double height, const Track& track, const Placement& placement);

/// Times a flight, point by point.
class FlightClock {
 public:
  /// A step takes its length over the speed at its end or, if that is 0, at its start. Between two
  /// points at rest no time passes.
  void pass(Vec3 position, double speed);

  /// The profile of the points passed, of which there is at least one. A single point has the
  /// sample time 0, and a flight wholly at rest the time constant 0.
  [[nodiscard]] FlightProfile profile() const;

 private:
  std::size_t count_ = 0;
  Vec3 position_{};
  double speed_ = 0;
  double mean_speed_ = 0;
  double travel_time_ = 0;
};

}  // namespace zevevar
