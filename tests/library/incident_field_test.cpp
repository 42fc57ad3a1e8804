// The arrays' own field, against closed forms.

#include <cmath>
#include <cstdlib>

#include "tests/support/host.h"

namespace support {
namespace {

using IncidentField = Host;
using namespace std::complex_literals;

// Field of a unit source: it falls with 1 / range and its phase grows by the wavenumber per foot.
Phasor wave(double range, double wavenumber = k) {
  return std::polar(1 / range, wavenumber * range);
}

// The sidebands hold CSB - SBO and CSB + SBO, so half their difference leaves the SBO alone.
Phasor sbo_of(const Record& record) { return (record.field_150 - record.field_90) / 2.0; }

// The range is measured on the ground; the distance from the origin is the hypotenuse of range and
// height.
Point towards(double degrees, double range, double height) {
  return {range * std::cos(degrees * degree), range * std::sin(degrees * degree), height};
}

TEST_F(IncidentField, IsTwoRaysOverGround) {
  const Fields fields = fields_of(system_block("L S A G") + one_element(12) +
                                  "FP\nA F F F\n0 0 0\n100 3000 50 0 10 9000 0\n200 0\nEN\n");
  // From 100 to 3000 in steps of 50, both ends included: 2900 / 50 + 1.
  ASSERT_EQ(fields.points.size(), 59U);
  for (const auto& [position, scattered, incident] : fields.points) {
    const auto [x, y, z] = position;
    // The ground acts as a mirror image 12 ft below it with the opposite sign. The flight keeps y
    // = 0, so x and z give both distances.
    const Phasor csb = wave(std::hypot(x, z - 12)) - wave(std::hypot(x, z + 12));
    // The localizer's quarter turn undoes the element's SBO phase of -90 degrees.
    EXPECT_TRUE(near(incident.carrier, csb, 1e-12));
    // The element's SBO is a quarter of its CSB, which leaves 1 - 0.25 on 90 Hz and 1 + 0.25 on
    // 150 Hz.
    EXPECT_TRUE(near(incident.field_90, 0.75 * csb, 1e-12));
    EXPECT_TRUE(near(incident.field_150, 1.25 * csb, 1e-12));
    EXPECT_EQ(incident.magnitudes, (std::array<double, 6>{}));
    EXPECT_EQ(scattered.carrier, 0.0);
  }
}

TEST_F(IncidentField, OfAUniformRowIsTheArrayFactor) {
  // Eight elements half a wavelength apart, turned by 20 degrees, seen from very far.
  std::string array = "CO\n8 Wavelengths DB Radians\n0 0 0 20\n";
  // The row is centred on the origin, from -1.75 to 1.75 wavelengths, so the closed form needs no
  // extra phase. Each element has -20 dB, that is 0.1, at 0.5 radians.
  for (int i = 0; i < 8; ++i) array += line("ELEM   0", 0.5 * (i - 3.5), "0 -20 0.5 0 0");
  // The closed form takes the rays as parallel, which holds to the tolerance below only from a
  // very great distance.
  constexpr double range = 1e7;
  std::vector<Point> points;
  // Odd azimuths never meet the broadside at 20 degrees, where the closed form would be 0 / 0.
  for (int azimuth = -59; azimuth < 100; azimuth += 2) points.push_back(towards(azimuth, range, 0));
  const Fields fields =
      fields_of(system_block() + array + isotropic + flight_through(points) + "EN\n");
  ASSERT_EQ(fields.points.size(), points.size());
  for (const FieldPoint& point : fields.points) {
    const double off_broadside = std::atan2(point.position[1], point.position[0]) - 20 * degree;
    // Phase step between neighbours: half a wavelength is pi, times the sine of the angle off
    // broadside. Eight such steps give sin(8 psi / 2) / sin(psi / 2).
    const double psi = std::numbers::pi * std::sin(off_broadside);
    const Phasor expected = std::polar(0.1, 0.5) * std::sin(4 * psi) / std::sin(psi / 2);
    EXPECT_TRUE(near(point.incident.carrier / wave(range), expected, 1e-5));
  }
}

TEST_F(IncidentField, FollowsTheElementPattern) {
  const double t = std::asin(std::sin(40 * degree) * std::sin(std::atan(0.5)));
  const double lobe = std::sin(2 * std::numbers::pi * t) / (2 * std::numbers::pi * t);
  // A negative count brings its own angles, here -90, 0 and 90 with 0.2, 1 and 0.6. Azimuth 45
  // reads the table at -45, halfway between 0.2 and 1, hence 0.6; azimuth 135 reads it at -135,
  // halfway between 0 and 0.2.
  const std::string lopsided = "-3 0 M\n-90 0\n90 ignored\n0.2 1 0.6 ignored\n";
  const struct {
    std::string antenna;
    double azimuth;
    double expected;
  } cases[] = {
      {"D 30\n", 150, 0.5},
      {"G 0\n", 40, std::pow(lobe, 1.5)},
      {"F 0\n", -12.5, (0.848 + 0.562) / 2},
      {"m 10\n", 25, 0.026},
      {"3 0 DB\n0 -20 -40\n", -10, 0.1},         // Implied angles 0, 10 and 20.
      {"3 0 M\n1 0.8 0.4\n", 100, 0.2},          // Mirrored, and closed with 0 at 180.
      {"-2 0 M\n10 50\n0.6 0.2\n", 0, 0.6},      // Mirrored with its first point.
      {lopsided, 45, 0.6},                       // Table angles run against azimuths.
      {lopsided, 135, 0.1},                      // Closed with 0 at -180 too.
      {"-2 0 M\n-180 0\n0.4 1\n", -90, 0.7},     // Closed with its value at -180.
      {"-2 720 M\n-180 180\n0 1\n", -90, 0.75},  // More than one turn to unwind.
  };
  for (const auto& [antenna, azimuth, expected] : cases) {
    const Fields fields =
        fields_of(system_block() + one_element(0, antenna) +
                  flight_through({towards(azimuth, 200, 100), {0, 0, 50}}) + "EN\n");
    // Dividing by a unit wave over the slant distance leaves the pattern's factor alone.
    const Phasor factor = fields.points.at(0).incident.carrier / wave(std::hypot(200, 100));
    EXPECT_TRUE(near(factor, expected, 1e-7)) << antenna;
    // Straight above the element the factor is 1 whatever the pattern.
    EXPECT_TRUE(near(fields.points.at(1).incident.carrier, wave(50), 1e-12)) << "overhead";
  }
}

TEST_F(IncidentField, OfTheClearanceArrayHasItsOwnCarrierAndTheCaptureResponse) {
  // A glide slope keeps its SBO phase; metres scale the element but not the offset.
  const std::string arrays =
      "CO\n0 F M D\n0 0 0 0\nD 0\nCL\n1 M M D\n1 0 0 0\nELEM   1 0 0 1 0 2 90\nD 0\n";
  // The response falls as the separation grows to either side, down to 0.001 at 84 kHz.
  for (const auto& [separation, response] :
       {std::pair{8.0, 1.0}, {-20.0, 0.75}, {50.0, 0.315}, {84.0, 0.001}}) {
    const Fields fields = fields_of("SY\nG C A F\n" + line(330, separation) + arrays +
                                    flight_through({{5000, 0, 0}}) + "EN\n");
    // The clearance carrier lies half the separation below the stated frequency: 8 kHz lowers it
    // by 4000 Hz. The divisor is the speed of light in feet per second.
    const double wavenumber = 2 * std::numbers::pi * (330e6 - separation * 500) / 983571056.4304461;
    // The array's offset of 1 is in feet and the element's of 1 in metres, so the path is 5000 - 1
    // - 3.28 ft.
    const Phasor csb = response * wave(5000 - 1 - 1 / 0.3048, wavenumber);
    const Record& incident = fields.points.at(0).incident;
    EXPECT_TRUE(near(incident.clearance_carrier, csb, 1e-12));
    EXPECT_TRUE(near(incident.clearance_150, csb * (1.0 + 2i), 1e-12));
    // The course array has no elements, so nothing of the clearance signal may appear in its
    // carrier.
    EXPECT_EQ(incident.carrier, 0.0);
  }
}

TEST_F(IncidentField, CouplingTakesFromEachElementWhatTheOthersInduce) {
  // Only the first element is fed. With Za + Zb = 100j it induces -(20 + 10j) / 100j in the second.
  const std::string array = "CO\n2 F M D\n0 0 0 0\nA      0 0 0 1 0 1 0\nB      2 0 0 0 0 0 0\n" +
                            isotropic + " 30 60 -30 40\n999 999 7 7\n20 10 999 999 ignored\n";
  const Fields fields =
      fields_of(system_block("G S A F") + array + flight_through({{500, 0, 0}}) + "EN\n");
  // The induced excitation is -(20 + 10j) / 100j = -0.1 + 0.2j, and the second element stands 2 ft
  // nearer to the point.
  const Phasor expected = wave(500) - (20.0 + 10i) / 100i * wave(498);
  EXPECT_TRUE(near(fields.points.at(0).incident.carrier, expected, 1e-12));
  // The SBO is fed with the same amplitude and phase as the CSB, so coupling must give the same
  // sum.
  EXPECT_TRUE(near(sbo_of(fields.points.at(0).incident), expected, 1e-12));
}

TEST_F(IncidentField, RandomErrorsAreSmallAndLeaveTheHostsGeneratorAlone) {
  std::srand(7);
  // The number that the host would draw next. Seeding again puts the generator back, and a draw or
  // a new seed inside the run would change what the host gets afterwards.
  const int first_draw = std::rand();
  std::srand(7);
  const Fields fields =
      fields_of(system_block("G S A F") + "CO\n1 F M R\n0 0 0 0 1\n" +
                "ELEM   0 0 0 1 0 1 0\nD 0\n" + flight_through({{500, 0, 0}}) + "EN\n");
  EXPECT_EQ(std::rand(), first_draw);
  // Fifteen bits allow no deviate beyond 6.3, and the deviations are 0.01 and 0.0175 radians.
  const Record& incident = fields.points.at(0).incident;
  // At the largest deviate the two errors make 6.3 x sqrt(0.01² + 0.0175²) = 0.127, just inside
  // the bound.
  EXPECT_TRUE(near(incident.carrier / wave(500), 1, 0.13));
  EXPECT_TRUE(near(sbo_of(incident) / wave(500), 1, 0.13));
  // Without this the test would also pass if no errors were applied at all.
  EXPECT_FALSE(near(incident.carrier / wave(500), 1, 1e-9));
}

}  // namespace
}  // namespace support
