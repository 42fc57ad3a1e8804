/*
 * Turns a pattern's parameters into a function from point index to position and velocity, and
 * times a flight from its points. A Track yields the value of s for an index, and the pattern maps
 * s to a place, so points can be asked for in any order. The returned functions hold copies of
 * their arguments and may outlive them. FlightClock does depend on order: pass must see the points
 * as they are flown before profile turns its totals into times.
 */
#include "engine/motion/flight_path.h"

#include <algorithm>
#include <cmath>

#include "common/complex.h"
#include "common/units.h"

namespace zevevar {
namespace {

/// The indicator's time constant is the time to fly this many feet.
constexpr double indicator_distance = 84.39;

// Multiplying by the index, instead of adding up steps, keeps rounding errors from growing along
// the track.
double along_track(const Track& track, std::size_t index) {
  return static_cast<double>(index) * track.step + track.start;
}

/// The back course turns every pattern about.
double course_azimuth(double degrees, const Placement& placement) {
  return (degrees + (placement.back_course ? 180 : 0)) * radians_per_degree;
}

class ApproachPath {
 public:
  ApproachPath(const Approach& approach, const Track& track, const Placement& placement)
      : approach_(approach),
        track_(track),
        origin_(placement.origin),
        course_sense_(placement.back_course ? -1 : 1),
        azimuth_(course_azimuth(approach.azimuth_degrees, placement)),
        s_at_origin_((origin_.x + (placement.back_course ? placement.back_course_offset : 0)) /
                     std::cos(azimuth_)),
        slope_(std::tan(approach.glide_angle)),
        level_off_start_((approach.level_off_height - approach.height_at_zero) / slope_) {
    // The level-off is counted in advance because speed_lost spreads the loss of speed over all
    // its points.
    const auto count = static_cast<std::size_t>(count_points(track));
    for (std::size_t index = 0; index < count; ++index) {
      if (!is_levelled_off(along_track(track, index))) continue;
      if (level_off_points_ == 0) first_level_off_point_ = index;
      ++level_off_points_;
    }
  }

  FlightPoint operator()(std::size_t index) const {
    const double s = along_track(track_, index);
    FlightPoint point = over_ground(s);
    if (s >= approach_.intercept) {
      point.position.z = approach_.height_at_zero + std::abs(approach_.intercept) * slope_;
    } else if (is_levelled_off(s)) {
      point.position.z = approach_.level_off_height;
      if (approach_.decelerates) point.velocity.x -= course_sense_ * speed_lost(index);
    } else {
      point.position.z = s * slope_ + approach_.height_at_zero;
      // The cosine here and the sine below keep the total speed at the track's; a negative speed
      // makes the aircraft descend.
      point.velocity = std::cos(approach_.glide_angle) * point.velocity;
      point.velocity.z = track_.speed * std::sin(approach_.glide_angle);
    }
    return point;
  }

 private:
  [[nodiscard]] bool is_levelled_off(double s) const {
    return s < approach_.intercept && s <= level_off_start_;
  }

  [[nodiscard]] double speed_lost(std::size_t index) const {
    // The 1 brings the last point to the full loss: over 4 points the shares are 1/4, 1/2, 3/4 and
    // 1.
    const auto points_done = static_cast<double>(index - first_level_off_point_ + 1);
    return points_done / static_cast<double>(level_off_points_) * track_.speed;
  }

  /// Up to this value of s the flight is parallel to the x axis; beyond it, on the angled track.
  [[nodiscard]] double turn() const {
    constexpr double negligible_azimuth = 0.0001;
    constexpr double negligible_offset = 0.005;
    // A value beyond both ends makes the whole track parallel to the x axis; the last return,
    // before both ends, makes all of it angled.
    if (std::abs(azimuth_) < negligible_azimuth) return std::max(track_.start, track_.end) + 1;
    if (std::abs(origin_.y) < negligible_offset) return s_at_origin_;
    return std::min(track_.start, track_.end) - 1;
  }

  [[nodiscard]] FlightPoint over_ground(double s) const {
    const Vec3 direction{std::cos(azimuth_), std::sin(azimuth_), 0};
    const Vec3 angled = (s - s_at_origin_) * direction + origin_;
    // At s_at_origin_ the angled track passes through the origin, so a turn there joins the two
    // parts without a jump. The caller sets the height.
    if (s <= turn()) return {{angled.x, origin_.y, 0}, {course_sense_ * track_.speed, 0, 0}};
    return {angled, track_.speed * direction};
  }

  Approach approach_;
  Track track_;
  Vec3 origin_;
  double course_sense_;
  double azimuth_;
  double s_at_origin_;
  double slope_;
  // The s at which the glide path has the level-off height: with 50 at zero, a slope of 0.05 and a
  // level-off at 60, it is 200.
  double level_off_start_;
  std::size_t first_level_off_point_ = 0;
  std::size_t level_off_points_ = 0;
};

}  // namespace

Track make_track(double start, double end, double step, double speed) {
  const double sense = end < start ? -1 : 1;
  return {start, end, sense * std::abs(step), sense * std::abs(speed)};
}

double count_points(const Track& track) {
  // Rounds the number of steps and adds the starting point: from 0 to 100 by 30 gives trunc(4.83)
  // = 4 points, the last at 90.
  return std::trunc((track.end - track.start) / track.step + 1.5);
}

FlightPath approach_path(const Approach& approach, const Track& track, const Placement& placement) {
  return ApproachPath(approach, track, placement);
}

FlightPath level_path(double azimuth_degrees, double height, const Track& track,
                      const Placement& placement) {
  const Complex heading = polar(1, course_azimuth(azimuth_degrees, placement));
  return [=](std::size_t index) {
    const double s = along_track(track, index);
    return FlightPoint{{s * heading.re + placement.origin.x, s * heading.im, height},
                       {track.speed * heading.re, track.speed * heading.im, 0}};
  };
}

FlightPath orbit_path(double radius, double height, const Track& track,
                      const Placement& placement) {
  return [=](std::size_t index) {
    const double azimuth = along_track(track, index) * radians_per_degree;
    // Only s is in degrees. The speed is linear, along the tangent, and its sign gives the
    // direction of travel.
    return FlightPoint{turned({radius, 0, height}, azimuth) + placement.origin,
                       turned({0, track.speed, 0}, azimuth)};
  };
}

void FlightClock::pass(Vec3 position, double speed) {
  // Points at 0, 100 and 150 with speeds 50, 50 and 0 take 2 and then 1 time units, so the mean
  // sample time is 1.5.
  const double step_speed = speed > 0 ? speed : speed_;
  if (count_ > 0 && step_speed > 0) travel_time_ += length(position - position_) / step_speed;
  ++count_;
  // A running mean, unlike a sum, returns a constant speed exactly.
  mean_speed_ += (speed - mean_speed_) / static_cast<double>(count_);
  position_ = position;
  speed_ = speed;
}

FlightProfile FlightClock::profile() const {
  return {.point_count = count_,
          .sample_time = count_ > 1 ? travel_time_ / static_cast<double>(count_ - 1) : 0,
          .time_constant = mean_speed_ == 0 ? 0 : indicator_distance / mean_speed_};
}

}  // namespace zevevar
