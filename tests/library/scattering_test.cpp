// Plates, wires and moving plates: physics, invariants, warnings and dumps.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/support/host.h"

namespace support {
namespace {

using Scattering = Host;

/// The real and imaginary parts of the scattered course carrier, point by point.
std::vector<double> scattered(const std::string& obstacles,
                              const std::string& start = station + approach()) {
  // Each point adds two numbers, so the values of point i stand at 2i and 2i + 1. Tests that pick
  // out single points rely on this.
  std::vector<double> values;
  for (const FieldPoint& point : fields_of(start + obstacles + "EN\n").points) {
    values.insert(values.end(), {point.scattered.carrier.real(), point.scattered.carrier.imag()});
  }
  return values;
}

// The projection picks the element of greatest size and the outer `abs` drops its sign: {1, -3}
// gives 3. The list must not be empty.
double peak(const std::vector<double>& values) {
  return std::abs(std::ranges::max(values, {}, [](double value) { return std::abs(value); }));
}

// The tolerance is a share of the largest expected value, so weak points are judged by the
// strongest one. A `relative` of 0 demands equal numbers.
testing::AssertionResult alike(const std::vector<double>& actual,
                               const std::vector<double>& expected, double relative = 1e-9) {
  // A field that is absent or zero throughout fails here; otherwise two runs that both scatter
  // nothing would count as alike. The test for empty must come first, because `peak` needs an
  // element.
  if (expected.empty() || peak(expected) == 0) return testing::AssertionFailure() << "no field";
  return near(actual, expected, relative * peak(expected));
}

// Keeps what the log says before its "Total Fields" part. If that heading is absent, `find` gives
// `npos` and the whole log comes back.
std::string warnings(const std::string& deck) {
  const std::string log = run(deck + "EN\n").log;
  return log.substr(0, log.find("\nTotal Fields"));
}

TEST_F(Scattering, SmallConductingPlateHasItsBroadsideCrossSection) {
  // Antenna, plate and observer are at the height for which the ground doubles the field each way.
  constexpr double range = 100000;
  // The direct and ground-reflected waves differ in phase so that their sum is 2 sin(k * height *
  // height / range). Here that is 2 sin(0.628 * 250000 / 100000) = 2 sin(pi / 2) = 2.
  constexpr double height = 500;
  constexpr double area = 4 * 4;
  const Fields fields =
      fields_of(system_block() + one_element(height) + flight_through({{0, 0.01, height}}) +
                "SP\nF 0 0 1\n" + line(range, 2, range, -2, height - 2, 4, 0) + "EN\n");
  // The ground doubles the wave on its way out and again on its way back, which makes 4.
  const double echo = std::abs(fields.points.at(0).scattered.carrier) / 4;
  // One factor `range` undoes the spreading of the wave to the plate, the other that of the echo.
  // The result is compared with 4 pi area^2 / wavelength^2, the broadside value for a flat plate.
  const double cross_section = 4 * std::numbers::pi * std::pow(echo * range * range, 2);
  EXPECT_NEAR(cross_section / (4 * std::numbers::pi * area * area / (wavelength * wavelength)), 1,
              1e-3);
}

TEST_F(Scattering, PlateFieldPassesSmoothlyThroughNormalIncidence) {
  for (const double tilt : {0, 25, -15, 170}) {
    const auto with_offset = [&](double sideways, double upwards) {
      // One facet, centred at (300, 0, 100); the antenna is on its normal.
      const double lean = std::sin(tilt * degree);
      const double rise = std::cos(tilt * degree);
      // The normal through the facet's centre meets x = 0 at a height of 100 + 300 tan(tilt): 100
      // ft for a tilt of 0, about 240 ft for 25 and about 47 ft for 170. `upwards` then moves the
      // antenna off the normal.
      const std::string start = system_block() + one_element(100 + 300 * lean / rise + upwards) +
                                flight_through({{-500, 200, 300}, {100, -700, 50}});
      // The plate is given by its lower edge, so half of its 4 ft, measured along the slope, is
      // taken off the centre in x and in z. `sideways` shifts both ends alike.
      return scattered("SP\nF 0 0 8\n" + line(300 - 2 * lean, sideways + 2, 300 - 2 * lean,
                                              sideways - 2, 100 - 2 * rise, 4, tilt),
                       start);
    };
    const std::vector<double> head_on = with_offset(0, 0);
    // The offsets run from almost nothing to 1e-4 ft, once across the normal and once upwards. The
    // allowed difference grows with them, since a real shift does change the field a little: at
    // 1e-4 it is 2.01e-4 of the peak.
    for (const double offset : {1e-9, 2e-6, 4e-6, 1e-4}) {
      EXPECT_TRUE(alike(with_offset(offset, 0), head_on, 1e-6 + 2 * offset)) << tilt;
      EXPECT_TRUE(alike(with_offset(0, offset), head_on, 1e-6 + 2 * offset)) << tilt;
    }
  }
}

TEST_F(Scattering, DopplerBeatMovesAnEchoOntoTheTones) {
  // The aircraft flies straight from a small plate, across the line to the antenna. At 10 ft of
  // wavelength the beat in hertz is minus a tenth of its speed towards the plate.
  const auto echo_at = [](double beat) {
    // The plate's middle is at (1000, 300), straight along y from the aircraft. A beat of -60
    // therefore needs a speed of 600 ft/s in y, which is at right angles to the antenna's
    // direction and leaves the direct signal without a shift.
    return fields_of(station + flight_through({{1000, 0, 10}}, {0, -10 * beat, 0}) +
                     "SP\nF 0 0\n998 300 1002 300 8 4 0\nEN\n")
        .points.at(0)
        .scattered;
  };
  const double carrier = std::abs(echo_at(0).carrier);
  const double tolerance = 1e-9 * carrier;
  // `coherent` is 1 where the echo keeps its own frequencies and 0 where the 150 Hz field has to
  // vanish. The tolerance is absolute, as many of the expected terms are zero.
  const auto expect_terms = [&](double beat, double coherent,
                                const std::vector<double>& magnitudes) {
    const Record echo = echo_at(beat);
    EXPECT_TRUE(near(echo.field_150, coherent * 1.25 * echo.carrier, tolerance)) << beat;
    EXPECT_TRUE(near({echo.magnitudes.begin(), echo.magnitudes.end()}, magnitudes, tolerance))
        << beat;
  };
  ASSERT_GT(carrier, 0);
  expect_terms(0, 1, {0, 0, 0, 0, 0, 0});
  // Shifted by -60 Hz, the echo's 150 Hz sideband of 1.25 falls on 90 Hz, and its sideband at -90
  // Hz, of 0.75, falls on -150 Hz. The next two cases put the carrier itself on a tone.
  expect_terms(-60, 0, {1.25 * carrier, 0.75 * carrier, 0, 0, 0, 0});
  expect_terms(-90, 0, {0, 0, 0, 0, carrier, 0});
  expect_terms(-150, 0, {0, 0, 0, 0, 0, carrier});
}

TEST_F(Scattering, EquivalentDecksGiveTheSameField) {
  const std::string shape = "1000 300 1100 300 0 40 0\n";
  const std::vector<double> expected = scattered(plate);
  // The lengths agree once converted: 12000 inches, 304.8 metres and 100 wavelengths are each 1000
  // ft. The other decks add things that must leave no trace: two equal plates of opposite sign, a
  // skipped block, a wire before a second flight path, a moving group without plates, a wire of no
  // thickness and an upright wire.
  for (const std::string& obstacles : std::vector<std::string>{
           "SP\nInches 7 0 2\n12000 3600 13200 3600 0 480 0\n",
           "SP\nMetres 0 1 2\n304.8 91.44 335.28 91.44 0 12.192 0\n",
           "SP\r\nWavelengths 0 0 11 1 10 1e-4\r\n100 30 110 30 0 4 0\r\n",
           plate + "SP\nF 1 0 2\n" + shape + "SP\nF 0 0 -1\n" + shape,  // Reversed, then inherited.
           "SP\nbad 2 0 99\nnot looked at\n" + plate,
           wire + approach() + plate,
           "SG 1   taxi.way\nSG 0\n" + plate,
           plate + "SW\nF 0 0\n900 50 990 90 30 30 0\nSW\nF 0 0\n900 50 900 50 0 33 1\n",
       }) {
    EXPECT_TRUE(alike(scattered(obstacles), expected)) << obstacles;
  }
  EXPECT_TRUE(alike(scattered("SW\nMetres 0 0\n304.8 -91.44 335.28 -97.536 9.144 9.144 0.03048\n"),
                    scattered(wire)));
}

TEST_F(Scattering, APointsFieldDoesNotDependOnItsPlaceInTheFlight) {
  const std::vector<double> all = scattered(plate + wire, station + approach(1100));
  // The last 5 points of the long flight are the whole of the short one, and at two numbers a
  // point they fill the last 10 values. The tolerance of 0 asks for equality, not mere closeness.
  EXPECT_TRUE(alike({all.end() - 10, all.end()}, scattered(plate + wire), 0));
}

TEST_F(Scattering, SomePointsGetNothing) {
  const auto at = [](Point point, const std::string& obstacle) {
    return peak(scattered(obstacle, station + flight_through({point}, {100, 0, 0})));
  };
  // The plate lies in the plane y = 300. The antenna is at y = 0 and this point at y = 900, so it
  // sees the back of the plate. The second plate differs in its codes and does give a field there.
  const Point behind{3000, 900, 100};
  EXPECT_EQ(at(behind, plate), 0);
  EXPECT_GT(at(behind, "SP\nF 0 1 2\n1000 300 1100 300 0 40 0\n"), 0);
  // At height 0 the direct and the ground-reflected path are equally long, and the two waves
  // cancel.
  EXPECT_EQ(at({3000, 0, 0}, plate), 0) << "on the ground";
  // The wire runs by (30, 30, 6) from (1000, 100, 10); ten times that leads to (1300, 400, 70). In
  // the next case the point is the middle of the wire itself.
  EXPECT_EQ(at({1300, 400, 70}, "SW\nF 0 0\n1000 100 1030 130 10 16 0.1\n"), 0) << "on the axis";
  EXPECT_EQ(at({1000, 102, 10}, "SW\nF 0 0\n1000 100 1000 104 10 10 0.1\n"), 0) << "on the wire";
}

TEST_F(Scattering, ALongWireDoesNotResonate) {
  const auto of_length = [](double feet) {
    return scattered("SW\nF 0 0\n" + line("1000 300", 1000 + feet, "300 30 30 0.1"));
  };
  // 200 ft is 40 half waves, a length at which a resonant current would change sharply with a tiny
  // change of length. A thousandth of a foot more may alter the field by 0.1 % at most.
  EXPECT_TRUE(alike(of_length(20 * wavelength), of_length(20 * wavelength + 0.001), 1e-3));
}

TEST_F(Scattering, IlluminationFollowsTheFarFieldCode) {
  // 100 ft of aperture puts the far field at 2000 ft.
  const auto field = [](const std::string& codes, int x) {
    // The elements at y = -50 and y = 50 span the 100 ft, and 2 * 100^2 / 10 gives the 2000 ft.
    const std::string array =
        "CO\n2 F M D\n0 0 9 0\nA      0 -50 0 1 0 0 0\nB      0 50 0 1 0 0 0\nD 0\n";
    return scattered("SP\nF 0 0\n" + line(x, 300, x + 50, "300 0 30 0"),
                     system_block(codes) + array + approach());
  };
  // Near and far results must differ at 1900, or the equalities below would prove nothing. With
  // `A` the nearer plate gets the near result and the one at 2000 the far one; with `G` as the
  // first code the result is the near one although `F` is given.
  EXPECT_NE(field("L S N G", 1900), field("L S F G", 1900));
  EXPECT_EQ(field("L S A G", 1900), field("L S N G", 1900));
  EXPECT_EQ(field("L S A G", 2000), field("L S F G", 2000));
  EXPECT_EQ(field("G S F G", 2000), field("L S N G", 2000));
}

TEST_F(Scattering, PlatesThatTurnTheirBackAreReported) {
  // One of four elements lies behind the plate's plane. The first plate is skipped and not counted.
  std::string array = "CO\n4 F M D\n0 0 9 0\n";
  for (const int y : {-30, -10, 10, 30}) array += line("ELEM   0", y, "0 1 0 0 0");
  array += "D 0\n";
  // This plate lies in the plane y = 20, so of the elements at -30, -10, 10 and 30 only the last
  // is behind it: 25 %. It is number 2 because neither the skipped plate nor the wire takes a
  // number.
  const std::string close_by = "SP\nF 0 0\n1000 20 1100 20 0 40 0\n";
  EXPECT_EQ(warnings(system_block("L S N G") + array + approach(600) + "SP\nF 2 0\n\n" + wire +
                     plate + close_by),
            "WARNING! 25.0 % of reflective plate 2 is not facing\n"
            "the system.  Part or all of the field is not calculated.\n");
  // The absent clearance array is no source, though its centroid would lie behind this plate.
  EXPECT_EQ(
      warnings(system_block("L C F G") + "CO\n1 F M D\n0 -90 9 0\nELEM   0 0 0 1 0 0 0\nD 0\n" +
               approach() + "SP\nF 0 0\n1000 -20 1100 -20 0 40 0\n"),
      "");

  // Each of the two legs of length 0 takes one flight point, with the plate facing the system. The
  // remaining three of the five points find it turned by 180 degrees at the last waypoint: 3 / 5 =
  // 60 %.
  write_file("taxi.way", "0\n3\n0 0 0 0 5\n0 0 0 0 5\n0 0 0 180 0\n");
  EXPECT_EQ(warnings(station + approach() + "SG 1   taxi.way\n" + plate),
            "WARNING! Reflective plate 1 is not facing the system 60.0 %\n"
            "of the time.  Part or all of the field is not calculated.\n");
}

TEST_F(Scattering, MovingPlateAtRestEqualsTheFixedPlate) {
  write_file("taxi.way", "0\n1\n0 0 0 0 99\n");
  const std::string start = station + approach(200);
  // The whole field files are compared, so the moving path must give exactly the bytes of the
  // fixed one. The single waypoint at the origin with heading 0 leaves the plate where the deck
  // puts it.
  EXPECT_TRUE(run(start + "SG 1   taxi.way\n" + plate + "EN\n").field_file ==
              run(start + plate + "EN\n").field_file);
}

TEST_F(Scattering, MovingGroupTurnsAboutItsCentreAndFollowsItsWaypoints) {
  // The flight has a point every second. The group's centre is (50, 0): the skipped plate counts,
  // and the plate after the next SG does not.
  const std::string start = station + "FP\nA F F F\n0 0 0\n5000 5400 100 0 3 0 300\n100 0\n";
  // The skipped plate is in inches and lies at x = 100 ft, so the group reaches from 0 to 100 and
  // its middle is 50. A mean of the plates' centres would be 60 instead.
  const std::string group =
      "SP\nF 0 1\n0 0 40 0 0 20 0\nSP\nI 2 0\n1200 0 1200 0 0 0 0\n"
      "SG 0\nSP\nF 2 0\n900 900 900 900 0 0 0\n";
  // Two states on the first leg, one on the leg of length 0, and then a halt at speed 0.
  write_file("taxi.way",
             "1\ntitle\n4\n1000 300 0 90 10\n1022 300 4 90 7\n1022 300 4 90 0\n9 9 9 0 0\n");
  std::vector<double> expected;
  // The centre starts at 1000 + 50. The first leg is about 22.4 ft long and the speed 10, which
  // gives two steps of 11 ft in x and 2 ft in z. Heading 90 turns the plate's ends, 50 and 10 ft
  // from the centre, to y = 350 and y = 310.
  for (const auto& [x, z] : {std::pair{1050, 0}, {1061, 2}, {1072, 4}, {1072, 4}, {1072, 4}}) {
    const auto fixed = scattered("SP\nF 0 1\n" + line(x, 350, x, 310, z, "20 0"), start);
    // Each fixed run covers the whole flight, but only the point whose turn it is counts: the
    // first run supplies values 0 and 1, the second 2 and 3.
    expected.insert(expected.end(), {fixed.at(expected.size()), fixed.at(expected.size() + 1)});
  }
  for (const std::string command : {"SG 1   taxi.way\n", "    SG 1   taxi.way\r\n"}) {
    EXPECT_TRUE(alike(scattered(command + group, start), expected)) << command;
  }
}

TEST_F(Scattering, AGroupThatHasNoTimeToMoveIsReported) {
  const std::string warning =
      "WARNING! The plates that follow taxi.way stay where they start: the sample time is 0.\n"
      "No time passes between flight points that are on one spot or at rest.\n";
  const Point spot{3000, 0, 20};
  const std::vector<Point> one_spot(3, spot);
  const std::vector<Point> spread{spot, {3010, 0, 20}, {3020, 0, 20}};
  const std::string start = "0 0 0 0 30\n";
  const std::string taxiing = "3\n" + start + "200 0 0 0 30\n500 0 0 0 0\n";
  const std::string after_a_pause = "3\n0 0 0 0 0\n" + start + "500 0 0 0 0\n";
  // The warning needs a group that would have moved during the flight. It is absent where the
  // flight has one point, ends during the pause, or meets a route with one waypoint, two equal
  // ones or a halt at the start. The pause in `after_a_pause` is a leg of length 0, which takes
  // one point even at speed 0.
  const struct {
    std::vector<Point> points;
    double speed;
    std::string route;
    std::string log;
  } cases[] = {
      {one_spot, 100, taxiing, warning},
      {spread, 0, taxiing, warning},
      {one_spot, 100, after_a_pause, warning},
      {{spot}, 100, taxiing, ""},
      {{spot, spot}, 100, after_a_pause, ""},  // The flight ends as the group sets off.
      {one_spot, 100, "1\n" + start, ""},
      {one_spot, 100, "2\n" + start + start, ""},
      {one_spot, 100, "3\n0 0 0 0 0\n200 0 0 0 30\n500 0 0 0 0\n", ""},
  };
  // Two plates show that the warning comes once for the group, not once for each plate.
  const std::string plates = plate + plate;
  for (const auto& [points, speed, route, log] : cases) {
    SCOPED_TRACE(line(points.size(), "points at", speed) + route);
    write_file("taxi.way", "0\n" + route);
    const std::string flight = station + flight_through(points, {speed, 0, 0});
    const std::string group = "SG 1   taxi.way\n" + plates;
    EXPECT_EQ(warnings(flight + group), log);
    // Without time the group stays at its start, the origin with heading 0, so its field has to
    // equal that of fixed plates.
    EXPECT_TRUE(alike(scattered(group, flight), scattered(plates, flight)));
  }
  write_file("taxi.way", "0\n" + taxiing);
  // Here points 10 ft apart are flown at speed 100, so time does pass.
  EXPECT_EQ(warnings(station + flight_through(spread, {100, 0, 0}) + "SG 1   taxi.way\n"), "");
}

TEST_F(Scattering, DiagnosticsHoldTheScatteredTermsInTheirOwnOrder) {
  // A plate of 2 x 3 facets, then one of a single facet, which overwrites the first cell.
  std::filesystem::create_directory("test");
  const std::string start = station + flight_through({{1400, 0, 90}}, {-200, 0, 0});
  const std::string small = "SP\nF 0 0\n1000 300 1010 300 0 10 0\n";
  const Record alone = fields_of(start + small + "EN\n").points.at(0).scattered;
  const auto numbers_in = [](const std::string& path) {
    std::istringstream text(read_text(path));
    // The default iterator marks the end; reading stops at the first thing that is not a number.
    return std::vector<double>(std::istream_iterator<double>(text), {});
  };
  const auto& m = alone.magnitudes;
  const double tolerance = 1e-6 * m[5];
  EXPECT_TRUE(near(numbers_in("fields2.txt"),
                   {m[4], m[5], m[0], m[1], 0, 0, alone.field_90.real(), alone.field_90.imag(),
                    alone.field_150.real(), alone.field_150.imag(), 0, 0, 0, 0,
                    alone.carrier.real(), alone.carrier.imag(), 0, 0},
                   tolerance));

  fields_of(start + "SP\nF 0 0\n1000 300 1100 300 0 50 0\n" + small + wire + "EN\n");
  const std::vector<double> dump = numbers_in("test/0.dbg");
  // There is a row for each of the 2 x 3 facets, holding two indices and 12 complex terms: 2 + 24
  // = 26 numbers. The wire adds no row.
  ASSERT_EQ(dump.size(), 6U * 26U);
  EXPECT_TRUE(contains(read_text("test/0.dbg"), "0.000000e+00\n1 2 "));
  // Skips the two indices at the head of the first row, which now belongs to the small plate: term
  // 3 is made of numbers 8 and 9.
  const auto term = [&](std::size_t i) { return Phasor(dump[2 + 2 * i], dump[3 + 2 * i]); };
  EXPECT_TRUE(near(term(0) / alone.carrier, 1, 1e-6));
  EXPECT_TRUE(near(term(3) / alone.field_150, 1, 1e-6));
  // The record keeps only sums of magnitudes for these terms. With a single facet such a sum is
  // the magnitude of its one term, so the two can be compared.
  EXPECT_TRUE(near({std::abs(term(6)) / m[4], std::abs(term(7)) / m[5], std::abs(term(8)) / m[0]},
                   std::vector<double>(3, 1), 1e-6));
}

}  // namespace
}  // namespace support
