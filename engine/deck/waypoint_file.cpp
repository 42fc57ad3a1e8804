#include <algorithm>
#include <cmath>
#include <string>

#include "common/text/print.h"
#include "common/units.h"
#include "engine/deck/blocks.h"
#include "engine/deck/side_file.h"

namespace zevevar {
namespace {

/// Its heading and speed hold on the leg that starts here.
struct Waypoint {
  Vec3 position;
  double heading;
  double speed;
};

bool read_waypoint(Block& file, Waypoint& waypoint) {
  auto& [x, y, z] = waypoint.position;
  double degrees = 0;
  if (!read_fields(file, x, y, z, degrees, waypoint.speed)) return false;
  waypoint.heading = degrees * -radians_per_degree;  // The file counts from +x towards -y.
  return true;
}

/// Evenly spaced states from one waypoint up to, but without, the next.
struct Leg {
  ScattererState first;
  Vec3 step;
  double state_count;  ///< Infinite for a leg that is never finished.
};

Leg wait_at(const Waypoint& waypoint, double state_count) {
  return {{waypoint.position, {}, waypoint.heading}, {}, state_count};
}

Leg plan_leg(const Waypoint& from, Vec3 to, double sample_time) {
  const Vec3 span = to - from.position;
  const double distance = length(span);
  const double stride = sample_time * from.speed;
  if (distance == 0) return wait_at(from, 1);
  if (stride == 0) return wait_at(from, HUGE_VAL);
  const double count = std::max(1.0, std::trunc(distance / stride + 0.5));
  return {{from.position, from.speed * span / distance, from.heading}, span / count, count};
}

/// Whether the group would travel this leg if any time passed.
bool would_move(const Waypoint& from, Vec3 to) {
  return from.speed > 0 && length(to - from.position) > 0;
}

/// Puts the leg's states, but no more than `wanted`, and returns how many those are.
std::size_t put_states(RunStores& stores, const Leg& leg, std::size_t wanted) {
  const auto count =
      static_cast<std::size_t>(std::min(static_cast<double>(wanted), leg.state_count));
  for (std::size_t i = 0; i < count && !stores.failed(); ++i) {
    ScattererState state = leg.first;
    state.position = state.position + static_cast<double>(i) * leg.step;
    stores.put_scatterer_state(state);
  }
  return count;
}

/// A count of header lines, those lines, and then the count of waypoints.
int read_header(Block& file, int& waypoint_count) {
  int header_lines = 0;
  if (!read_fields(file, header_lines)) return failure;
  for (int i = 0; i < header_lines && file.input.peek() != EOF; ++i) next_line(file);
  if (!read_fields(file, waypoint_count)) return failure;
  if (waypoint_count >= 1) return 0;
  return fail(file.log, "ERROR! Invalid number of waypoints: %d.\n", waypoint_count);
}

/// Waypoints that the flight does not last long enough to reach are not read.
int walk_waypoints(Block& file, const std::string& file_name, const FlightProfile& profile,
                   RunStores& stores) {
  int waypoint_count = 0;
  Waypoint here{};
  if (read_header(file, waypoint_count) != 0 || !read_waypoint(file, here)) return failure;

  std::size_t wanted = profile.point_count;
  for (int number = 1; number < waypoint_count && wanted > 0; ++number) {
    Waypoint next{};
    if (!read_waypoint(file, next)) return failure;
    if (here.speed < 0) {
      return fail(file.log, "ERROR! Negative speed at waypoint %d: %g.\n", number, here.speed);
    }
    if (!std::isfinite(length(next.position - here.position))) {
      return fail(file.log, "ERROR! Infinite leg from waypoint %d.\n", number);
    }
    // A leg's first state is at its start anyway. Without time, this leg is the last.
    if (profile.sample_time == 0 && wanted > 1 && would_move(here, next.position)) {
      print(file.log,
            "WARNING! The plates that follow %s stay where they start: the sample time is 0.\n"
            "No time passes between flight points that are on one spot or at rest.\n",
            file_name);
    }
    wanted -= put_states(stores, plan_leg(here, next.position, profile.sample_time), wanted);
    here = next;
  }
  put_states(stores, wait_at(here, HUGE_VAL), wanted);
  return 0;
}

}  // namespace

int read_dynamic_scatterer(std::string file_name, const FlightProfile& profile, RunStores& stores,
                           File& log) {
  trim_blanks(file_name);
  File input;
  if (open_side_file(input, file_name, log) != 0) return failure;

  Block file{input, log, "SG Waypoint"};
  stores.create_scatterer_states(profile.point_count);
  const int result = walk_waypoints(file, file_name, profile, stores);
  stores.finish_scatterer_states();
  return result != 0 ? result : stores.check(log);
}

}  // namespace zevevar
