// Flight patterns. The field file shows their positions and times; velocities show only through a
// scatterer's Doppler weights, so those are compared with the same points given one by one.

#include <cmath>

#include "tests/support/host.h"

namespace support {
namespace {

// Feet and feet per second, after the library has converted the units of a flight command.
struct State {
  Point position;
  Point velocity;
};

class FlightPath : public Host {
 protected:
  // Flies the block, then the same states as a user point file, and compares the two runs.
  // Positions are checked against the states themselves; velocities are checked through the 150 Hz
  // field that the wire scatters. Returns the block's fields so that a caller can look at the
  // times as well.
  static Fields expect_flight(const std::string& block, const std::vector<State>& states,
                              const std::string& codes = "L S A F") {
    SCOPED_TRACE(block);
    std::string file = line(states.size());
    for (const auto& [p, v] : states) file += line(p[0], p[1], p[2]) + line(v[0], v[1], v[2]);
    write_file("points.txt", file);
    const auto fly = [&](const std::string& flight) {
      return fields_of(system_block(codes) + one_element() + "FP\n" + flight + wire + "EN\n");
    };
    const Fields expected = fly("U F F F\n0 0 0\npoints.txt\n");
    Fields actual = fly(block);
    EXPECT_EQ(actual.points.size(), states.size());
    // A wrong number of points has been reported above; the smaller size keeps the loop inside the
    // block's own points.
    for (std::size_t i = 0; i < std::min(states.size(), actual.points.size()); ++i) {
      const Point& position = actual.points[i].position;
      const Point& wanted = states[i].position;
      EXPECT_TRUE(near({position.begin(), position.end()}, {wanted.begin(), wanted.end()}, 1e-6));
      const Record& scattered = expected.points[i].scattered;
      // The tolerance follows the scattered carrier at each point, as the field's size changes
      // along the flight.
      EXPECT_TRUE(near(actual.points[i].scattered.field_150, scattered.field_150,
                       1e-7 * std::abs(scattered.carrier)))
          << "point " << i;
    }
    return actual;
  }
};

// Height gained per foot of ground on a 3 degree path; the next two split the speed along that
// path into its level and its falling part.
const double slope = std::tan(3 * degree);
const double forward = std::cos(3 * degree);
const double sink = std::sin(3 * degree);

TEST_F(FlightPath, ApproachFliesLevelDescendsAndBrakes) {
  // On the back course x and the direction of flight change sign, and only there does the -100 of
  // the origin move the points.
  for (const double side : {1, -1}) {
    const double shift = side < 0 ? -100 : 0;
    const double v = -200 * side;
    const std::string course = side < 0 ? "B" : "F";
    // The same flight in feet and in metres; its heights are in feet either way.
    for (const std::string& block :
         {"A F F " + course + "\n-100 0 0\n3000 0 1000 0 3 2500 50 110\n200 1\n",
          "A M M " + course + "\n-30.48 0 0\n914.4 0 304.8 0 3 762 50 110\n60.96 1\n"}) {
      // At 2500 and beyond the height stays 50 + 131 = 181. At 2000 it is 154.8. At 1000 the path
      // would be at 102.4, below the level-off height, so 110 holds and the speed has dropped to
      // half; at 0 the aircraft stands.
      expect_flight(block,
                    {{{3000 * side + shift, 0, 50 + 2500 * slope}, {v, 0, 0}},
                     {{2000 * side + shift, 0, 50 + 2000 * slope}, {v * forward, 0, -200 * sink}},
                     {{1000 * side + shift, 0, 110}, {v / 2, 0, 0}},
                     {{shift, 0, 110}, {0, 0, 0}}});
    }
  }
  // Without a level-off height the flight levels off at s = 0, whatever the rounding.
  expect_flight("A F F F\n0 0 0\n0 0 1 0 3 6001 50\n200 1\n", {{{0, 0, 50}, {0, 0, 0}}});
  // Before the intercept nothing brakes.
  expect_flight("A F F F\n0 0 0\n900 900 1 0 3 -2000 50 500\n200 1\n",
                {{{900, 0, 50 + 2000 * slope}, {200, 0, 0}}});
}

TEST_F(FlightPath, AngledApproachTurnsOntoTheCentreLineExceptForAGlideSlope) {
  const double c = std::cos(30 * degree);
  const std::string track = "\n1000 3000 2000 30 3 0 400\n200 0\n";
  const State angled{{3000 * c, 1500 - 750 / c, 400}, {200 * c, 100, 0}};
  // At 1000 the 30 degree track would have y = 634 - 1000 = -366, beyond the centre line, so the
  // point is put on y = 0 and flies along x at full speed.
  expect_flight("A F F F\n0 1500 0" + track, {{{1000 * c, 0, 400}, {200, 0, 0}}, angled});
  // A third origin number other than 0 moves the track by 40 in y and lets it run straight across
  // the centre line, to 540 - 866 = -326.
  expect_flight("A F F F\n0 1500 40" + track, {{{1000 * c, 540 - 750 / c, 400}, angled.velocity},
                                               {{3000 * c, 1540 - 750 / c, 400}, angled.velocity}});
  // With system code G the 30 degrees have no effect: both points lie on y = 0 at their full
  // distances.
  expect_flight("A F F F\n0 1500 40" + track,
                {{{1000, 0, 400}, {200, 0, 0}}, {{3000, 0, 400}, {200, 0, 0}}}, "G S A F");
}

TEST_F(FlightPath, LevelRunsOrbitsAndUserPointsTakeTheirUnits) {
  constexpr double metre = 1 / 0.3048;
  // A nautical mile counts as 6076 ft here, so a knot is 1.6878 ft/s.
  constexpr double knot = 6076.0 / 3600;
  // From 45 to 30 degrees is 732 ft, which is nearest to one step of 656.
  const Fields run =
      expect_flight("B M M B\n0 10 99\n45 30 -200 90 1000\n50\n",
                    {{{10 * metre, -1000, 1000}, {0, -50 * metre, 0}},
                     {{10 * metre, -1000 - 200 * metre, 1000}, {0, -50 * metre, 0}}});
  // One step of 200 m at 50 m/s.
  EXPECT_NEAR(run.sample_time, 4, 1e-12);
  EXPECT_NEAR(run.time_constant, 84.39 / (50 * metre), 1e-12);

  // Both K and N mean knots for the speed. The orbit's centre is (1, 2) miles, from the second and
  // third origin numbers, and the back course turns azimuth 90 towards -y: 2 - 0.5 = 1.5.
  for (const std::string codes : {"C N K", "D N N"}) {
    expect_flight(codes + " B\n0 1 2\n90 0 90 0.5 700\n120\n",
                  {{{6076, 1.5 * 6076, 700}, {-120 * knot, 0, 0}},
                   {{0.5 * 6076, 2 * 6076, 700}, {0, 120 * knot, 0}}});
  }

  // Text after the count is skipped, a point may spread over several lines, and 1E2-4 reads as 100
  // and -4. The origin adds 100 to x and 5 to y; its first number is not used.
  write_file("metric.txt", "1 point\n900\n\n20 +30 1E2-4 .5 not read");
  expect_flight("U M K B\n7 100 5\nmetric.txt\n",
                {{{1000 * metre, 25 * metre, 30 * metre}, {100 * knot, -4 * knot, knot / 2}}});
}

TEST_F(FlightPath, TimesAreDefinedForOnePointAndAtRest) {
  write_file("halting", "4\n100 0 0 50 0 0\n200 0 0 0 0 0\n300 0 0 0 0 0\n400 0 0 0 100 0\n");
  const struct {
    std::string block;
    double sample_time;
    double time_constant;
  } cases[] = {
      {"C F F F\n0 0 0\n5 5 1 1000 50\n100\n", 0, 0.8439},
      {"C F F F\n0 0 0\n0 5 1 1000 50\n0\n", 0, 0},
      {"U F F F\n0 0 0\nhalting\n", (2 + 0 + 1) / 3.0, 84.39 / 37.5},
  };
  // A single point has no sample time, and speed 0 gives 0 instead of a division. In the halting
  // flight the 100 ft legs take 100/50 = 2 s, 0 s between two points at rest, and 100/100 = 1 s;
  // the mean speed of its four points is 37.5.
  for (const auto& [block, sample_time, time_constant] : cases) {
    const Fields fields = fields_of(station + "FP\n" + block + "EN\n");
    EXPECT_NEAR(fields.sample_time, sample_time, 1e-12) << block;
    EXPECT_NEAR(fields.time_constant, time_constant, 1e-12) << block;
  }
}

}  // namespace
}  // namespace support
