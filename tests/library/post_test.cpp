// The post-processor's numbers, mostly from field files made by hand.

#include <cmath>
#include <filesystem>

#include "tests/support/host.h"

namespace support {
namespace {

using namespace std::complex_literals;

/// An incident field whose SBO is `sbo` times its CSB.
FieldPoint signal(Phasor csb, Phasor sbo, Point position = {1000, 0, 100}) {
  // The scattered part stays 0, so a test that needs a disturbance sets it on the returned point.
  FieldPoint point{position, {}, {}};
  point.incident.carrier = csb;
  point.incident.field_90 = csb * (1.0 - sbo);
  point.incident.field_150 = csb * (1.0 + sbo);
  return point;
}

// Adds a clearance signal made by the same rule and leaves the course signal as it was.
FieldPoint with_clearance(FieldPoint point, Phasor csb, Phasor sbo) {
  point.incident.clearance_carrier = csb;
  point.incident.clearance_90 = csb * (1.0 - sbo);
  point.incident.clearance_150 = csb * (1.0 + sbo);
  return point;
}

// Three lines: the system type, the origin numbers, and the codes for the reference variable and
// its units. The heads differ only in the type.
const std::string localizer = "0\n0 0 0\n0 0 0\n";
const std::string glide_slope = "1\n0 0 0\n0 0 0\n";

class Post : public Host {
 protected:
  // The tests write their field file into this folder before any call of the library, so it must
  // be there first.
  Post() { std::filesystem::create_directory("scratch"); }

  static void give(const Fields& fields) { write_file("scratch/run.fld", encode(fields)); }
  // Both times are 1, which matters only to a trace that is filtered.
  static void give(const std::vector<FieldPoint>& points) { give({1, 1, points}); }

  // Column 0 of the table is the reference variable, so column 1 is the first trace. A failed call
  // is reported here with its log.
  static std::vector<double> trace(const std::string& pens, const std::string& head = localizer,
                                   std::size_t index = 1) {
    const PostOutcome outcome = post(parameters(pens, head));
    EXPECT_EQ(outcome.code, ZEVEVAR_TABLE_WRITTEN) << outcome.log;
    return column(outcome.table, index);
  }
};

TEST_F(Post, FromDeckToNeedle) {
  // A carrier element between an SBO pair: SBO/CSB = 2 a sin(k d sin(azimuth)), and the difference
  // in depth is 0.4 of that. It is 0.155 at 2 degrees.
  const double a = 0.155 / 0.4 / (2 * std::sin(k * 20 * std::sin(2 * degree)));
  // The outer elements stand 20 ft to either side and carry the SBO in opposite phase, so it
  // cancels on the centre line. The orbit then passes -2, 0 and 2 degrees at 20 nautical miles.
  run(system_block() + "CO\n3 F M D\n0 0 0 0\n" + line("LEFT   0 -20 0 0 0", a, 180) +
      "MIDDLE 0 0 0 1 0 0 0\n" + line("RIGHT  0 20 0 0 0", a, 0) +
      "D 0\nFP\nC N K F\n0 0 0\n-2 2 2 20 0\n140\nEN\n");
  // A depth difference of 0.155 is a reading of 150, with the sign of the side.
  EXPECT_TRUE(near(trace(pen("0 0 2 0 0 0")), {-150, 0, 150}, 0.002));

  // A null-reference pair: SBO/CSB = 2 b cos(k h sin(elevation)), and the difference in depth is
  // 0.8 of that. It is 0 at 3 degrees and 0.175 at 2.3.
  const double h = wavelength / (4 * std::sin(3 * degree));
  // The height h makes k h sin(3 degrees) = pi / 2, whose cosine is 0. Below the path the cosine
  // is positive, and b scales it to 0.175 at 2.3 degrees.
  const double b = 0.175 / 0.8 / (2 * std::cos(k * h * std::sin(2.3 * degree)));
  // Far enough for the rays from both elements and their images to be parallel, as the formula
  // assumes.
  const double far = 1e6;
  run(system_block("G S A G") + "CO\n2 F M D\n0 0 0 0\n" + line("LOWER  0 0", h, "1 0 0 0") +
      line("UPPER  0 0", 2 * h, "0 0", b, 0) + "D 0\n" +
      flight_through(
          {{far, 0, far * std::tan(3 * degree)}, {far, 0, far * std::tan(2.3 * degree)}}) +
      "EN\n");
  EXPECT_TRUE(near(trace(pen("0 0 2 0 0 0"), glide_slope), {0, 150}, 0.01));
}

TEST_F(Post, ReceiverOutputsHaveTheirScales) {
  // An SBO of 0.25 makes a depth difference of 0.4 x 0.25 = 0.1 on a localizer and 0.8 x 0.25 =
  // 0.2 on a glide slope. Units code 0 scales 0.155 or 0.175 to 150; code 1 divides by 0.4 on both
  // systems, giving 0.25 and 0.5. A flag is the sum of the depths, 0.4 or 0.8, and code 1 leaves
  // it undivided.
  give({with_clearance(signal(3.0 + 4i, 0.25), 2i, -0.5)});
  const struct {
    std::string pen;
    std::string head;
    double expected;
  } cases[] = {
      {pen("0 0 0 0 0 1"), localizer, 0.25},
      {pen("1 0 0 0 0 0"), localizer, 0.1 * 150 / 0.155},
      {pen("0 0 0 0 0 0"), glide_slope, 0.2 * 150 / 0.175},
      {pen("1 0 0 0 0 1"), glide_slope, 0.5},
      {pen("2 0 9 9 2 1"), localizer, 0.4},  // A flag ignores the three codes in the middle.
      {pen("2 0 0 0 0 0"), localizer, 0.4 * 150 / 0.155},
      {pen("2 0 0 0 0 0"), glide_slope, 0.8 * 150 / 0.175},
      {pen("1 0 0 0 0 1", "3 0.02 0 0", "not read"), localizer, 0.02 / 0.4},  // Balance alone.
      {pen("0 0 0 0 0 1", "3 0 60 2"), localizer, 0.25},  // Twice the SBO, half of it in phase.
      {pen("1 1 0 0 0 1", "not read", "3 0 0 1 1 1 0.3"), localizer, -0.5},  // Alone: no level.
  };
  for (const auto& [block, head, expected] : cases) {
    // With the SBO doubled and turned by 60 degrees the result is 0.25 x 2 x cos(60 degrees),
    // again 0.25.
    EXPECT_TRUE(near(trace(block, head), {expected}, 0.0006)) << block;
  }
}

TEST_F(Post, StrongerCarrierCapturesTheReceiver) {
  // The depth of the mean envelope of two beating carriers, by numerical averaging. Modulating the
  // course carrier by m and the clearance carrier by -m changes that envelope by about depth x m.
  const auto envelope = [](double b, double d) {
    // Sums over one whole beat in steps of a degree. Only ratios of two such sums are used, so the
    // division by 360 is left out.
    double sum = 0;
    for (int i = 0; i < 360; ++i) sum += std::abs(b + std::polar(d, i * degree));
    return sum;
  };
  std::vector<FieldPoint> points;
  std::vector<double> expected;
  for (const double d : {0.01, 0.1, 0.2, 5.0, 50.0}) {
    // Small enough for the quotient below to be the slope of the envelope at m = 0.
    constexpr double m = 1e-6;
    // The two signals have opposite SBO, so the sign of the result tells which has captured the
    // receiver. The clearance carrier's phase does not matter, since the beat passes through all
    // phases.
    points.push_back(with_clearance(signal(1, 0.5), d * 1i, -0.5));
    // A very weak clearance signal gives nearly 0.5, a very strong one nearly -0.5.
    expected.push_back(0.5 * (envelope(1 + m, d * (1 - m)) / envelope(1, d) - 1) / m);
  }
  give(points);
  EXPECT_TRUE(near(trace(pen("1 2 0 0 0 1")), expected, 0.002));
  // Another select code means both arrays at level 1, whatever an earlier call has left.
  const std::string weak = "3 0 0 1 1 1 0.5";
  // Shows that halving the clearance level does move the result, and leaves that level behind for
  // the next call to ignore.
  EXPECT_FALSE(near(trace(pen("1 2 0 0 0 1", "3 0 0 1", weak)), expected, 0.002));
  EXPECT_TRUE(near(trace(pen("1 7 0 0 0 1", "3 0 0 1", weak)), expected, 0.002));
}

TEST_F(Post, BeatsAndShiftedSidebandsAddAsPowers) {
  FieldPoint point = signal(1, 0);
  point.scattered.magnitudes = {0, 1, 5, 5, 0, 0.2};  // On 150 Hz: 0.2 x 1 / 2, and 0.2.
  // Each tone has a depth of 0.2. On 150 Hz the powers add to sqrt(0.2² + 0.1² + 0.2²) = 0.3, and
  // 90 Hz keeps its 0.2. The two 5s must not show in the course output.
  give({point});
  EXPECT_TRUE(near(trace(pen("1 0 0 0 0 1")), {(0.3 - 0.2) / 0.4}, 1e-4));
}

TEST_F(Post, FlightCorrectionsAreSubtracted) {
  FieldPoint disturbed = signal(1, 0.25);
  // The 150 Hz tone becomes 1.35 against 0.75 on 90 Hz, an SBO of 0.3. Correction code 1 takes off
  // the incident field's own 0.25 and leaves 0.05.
  disturbed.scattered.field_150 = 0.1;
  give({signal(1, 0.25), disturbed});
  EXPECT_TRUE(near(trace(pen("1 0 0 0 1 1")), {0, 0.05}, 1e-4));

  // One degree to either side of the back course, and one above a 3 degree path; W = 3.5.
  const double off = 1000 * std::tan(degree);
  give({signal(1, 0, {-900, 5 + off, 0}), signal(1, 0, {-900, 5 - off, 0})});
  // The pen's last five numbers are the reference point (100, 5, 0), the course direction of 180
  // degrees and W. Seen from there the points lie 1000 ft out, one degree to either side.
  EXPECT_TRUE(near(trace(pen("0 0 0 0 2 1 100 5 0 180 3.5")), {0.05, -0.05}, 1e-4));
  // The ground distance is the hypotenuse of 600 and 800, and the height counts from the reference
  // height of 7. The correction for one degree is 0.05 here too, although the units code is 0.
  give({signal(1, 0, {600, 800, 7 + 1000 * std::tan(4 * degree)})});
  EXPECT_TRUE(near(trace(pen("0 0 0 0 2 0 0 0 7 3 3.5"), glide_slope), {-0.05}, 1e-4));
}

TEST_F(Post, FilterLagsAStepUnlessTheFlightIsAtRest) {
  const std::vector step{signal(1, 0), signal(1, 1), signal(1, 1), signal(1, 1)};
  // With T = 1 and a time constant of 2, 4/5 of the step is missing at first, and then 3/5 of that.
  give({1, 2, step});
  // The missing part goes 0.8, 0.48, 0.288. The first point starts the filter at its own value and
  // so shows no lag.
  EXPECT_TRUE(near(trace(pen("0 0 0 1 0 1")), {0, 0.2, 0.52, 0.712}, 1e-4));
  // A time that is zero, infinite or not a number must switch the filter off, and not reach the
  // table as a bad number.
  for (const double time : {0.0, HUGE_VAL, std::nan("")}) {
    give({time, time, step});
    EXPECT_TRUE(near(trace(pen("0 0 0 1 0 1")), {0, 1, 1, 1}, 1e-4));
  }
}

TEST_F(Post, FieldsShareOneReferenceMaximum) {
  FieldPoint first = with_clearance(signal(1i, 0.5), 8, 0);
  // Equal sidebands add to the carrier alone: the total CSB at the first point is 1i + 3i = 4i,
  // the largest value of all the traces.
  first.scattered.field_90 = first.scattered.field_150 = 3i;
  give({first, signal(2, 0)});
  // Four traces in one call: SBO in decibels, clearance CSB at a level of 0.25, course CSB, and
  // the phase of the SBO.
  const std::string pens = pen("4 0 0 0 0 3") + pen("3 1 2 0 0 2", "", "3 0 0 1 1 1 0.25") +
                           pen("3 0 2 0 0 2") + pen("4 0 0 0 0 4", "3 0 30 1");
  // The reference is 4, taken from the third trace although this is the first. The second point
  // has no SBO, and its logarithm is held at -140.
  EXPECT_TRUE(near(trace(pens, localizer, 1), {20 * std::log10(0.5 / 4), -140}, 0.006));
  // The clearance CSB of 8 at level 0.25 is 2, half the reference.
  EXPECT_TRUE(near(trace(pens, localizer, 2), {0.5, 0}, 0));
  EXPECT_TRUE(near(trace(pens, localizer, 3), {1, 0.5}, 0));
  // The CSB's phase of 90 degrees plus the pen's 30 degrees.
  EXPECT_EQ(trace(pens, localizer, 4).at(0), 120);
  // A trace of zeros passes the reference on; if all are zero, nothing is converted.
  EXPECT_TRUE(near(trace(pen("3 1 1 0 0 2") + pen("4 0 0 0 0 2"), localizer, 2), {1, 0}, 0));
  EXPECT_TRUE(near(trace(pen("3 1 1 0 0 3")), {0, 0}, 0));
}

TEST_F(Post, ReferenceVariables) {
  // From the reference point (100, 200) the first point lies at (-300, -400, 1200).
  give({signal(1, 0, {-200, -200, 1200}), signal(1, 0, {100, 200, 0})});
  // Both differences are negative, so the direction lies in the third quadrant: 180 + 53.13
  // degrees.
  const double azimuth = 180 + std::atan2(400, 300) / degree;
  const struct {
    std::string codes;
    std::vector<double> expected;
  } cases[] = {
      {"0 0 0", {-200, 100}},     {"1 0 0", {150, -150}},
      {"0 1 1", {-60.96, 60.96}}, {"0 2 2", {1200 * 0.3048 / 1852, 0}},
      {"0 22 0", {1200, 0}},      {"0 10 0", {1300, 0}},
      {"1 20 0", {500, 0}},       {"0 11 3", {std::atan2(12, 5) / degree, 0}},
      {"0 12 3", {azimuth, 0}},   {"1 21 3", {azimuth - 180, 180}},
  };
  for (const auto& [codes, expected] : cases) {
    // No pens are needed for column 0. A first code of 1 reverses x after adding the 50: -(-200 +
    // 50) = 150. The distances are 500 along the ground and 1300 in space, from 300, 400 and 1200.
    EXPECT_TRUE(near(trace("", "0\n50 100 200\n" + codes + "\n", 0), expected, 0.005)) << codes;
  }
}

TEST_F(Post, TableTracesAndDiagnosticsAreExact) {
  give({signal(2, 0.25)});
  // The first pen starts with 0 and gives no trace, and the empty lines after it still have to be
  // read. The backcourse code 5 is logged as an error, yet the table is written.
  const PostOutcome outcome = post(parameters(
      "0 0 0 0 0 0 0\r\n\r\n\r\n" + pen("2 0 0 0 0 1", "4 0 30 0"), "0\n0 0 0\n5 1 1\n"));
  EXPECT_EQ(outcome.code, ZEVEVAR_TABLE_WRITTEN);
  EXPECT_EQ(outcome.log, "ERROR! Invalid backcourse code: 5.\n");
  EXPECT_EQ(
      outcome.output,
      "entereddoPostopening inputreadparams\nAt line: 3\nMade it to flight parameters\n"
      "MAde it to trace definitions\ncalcoutput\nn_pen_def, 1printoutput!\n.\\run\nclosing\n");
  EXPECT_EQ(outcome.table,
            "   Data File:  run           Output File:  run     \n"
            "   Flight Points:    1       Traces:  1\n\n"
            "                   Crs Wid  Mod Bal  SBO Phs  Clr/Crs  Cpt Ang\n"
            "   Tr 1 FLG CRS:     4.00    0.000      0.5\n\n"
            "          X          Y1 \n"
            "    (meters)     (% mod)\n\n"
            "        0.00      0.4000\n");
  // These four diagnostics are created on every such call but stay empty.
  for (const char* name : {"v2.txt", "intermediate.txt", "scat.txt", "inc.txt"}) {
    EXPECT_TRUE(exists(name) && read_file(name).empty()) << name;
  }

  const std::string header =
      "counter\tj\tcc\t\tvcd[j]\t\tv1\t\tcp\t\tvd[CRS][j]\tcm\t\tvd[CLR][j]\tv2\t\tcp\t\tpc[j]"
      "\t\tcm"
      "\t\tvmc[j]\t\tv3\t\tv[j]\t\tcomp_carrier\n";
  // The counter rises by one per call in the whole process, so its value depends on the tests run
  // before. It is read from the file, and the next call must show the number after it.
  const std::string next_call =
      std::to_string(std::stoi(read_text("v1.txt").substr(header.size())) + 1);
  // Repeats the call with the parameter file that the first one has left.
  post(read_file("scratch/RAZEZID.TMP"));
  const std::string terms =
      ":\t1.000000e+00\t0.000000e+00\t0.000000e+00\t1.000000e+00\t0.000000e+00\t0.000000e+00"
      "\t0.000000e+00\t0.000000e+00\t1.000000e+00\t4.000000e-01\t0.000000e+00\t0.000000e+00"
      "\t4.000000e-01\t2.000000e-01\t2.000000e+00\t\n";
  // The file holds the last call only: two rows with the same counter and equal terms.
  EXPECT_EQ(read_text("v1.txt"), header + next_call + "\t0" + terms + next_call + "\t1" + terms);
}

// The log must match as a whole, so a second message would be noticed. No table may be found
// afterwards, even when an earlier call has written one.
void expect_failure(const std::string& parameter_file, int code, const std::string& log) {
  const PostOutcome outcome = post(parameter_file);
  EXPECT_EQ(outcome.code, code) << parameter_file;
  EXPECT_EQ(outcome.log, "ERROR! " + log);
  EXPECT_FALSE(exists("run.PTS"));
}

TEST_F(Post, MissingFoldersAndFilesGiveTheirCodes) {
  {
    // Lives in its own block because the captured text is read only after it has been closed.
    const OutputToFile output;
    // The cast gives the list one element type, which a bare nullptr beside string literals would
    // not.
    for (const char* folder : {"missing", "", static_cast<const char*>(nullptr)}) {
      EXPECT_EQ(RAZEzid(folder), ZEVEVAR_NO_POST_FOLDER);
    }
    // The folder is found in another case and with a trailing backslash, while the log repeats the
    // spelling given by the host.
    EXPECT_EQ(RAZEzid("SCRATCH\\"), ZEVEVAR_NO_PARAMETER_FILE);
  }
  EXPECT_EQ(read_text("stdout.txt"), "enteredenteredenteredentereddoPostopening inputclosing\n");
  EXPECT_EQ(read_text("scratch/RAZEZID.LOG"),
            "ERROR! Input file SCRATCH\\RAZEZID.TMP does not exist.\n");

  expect_failure(parameters(""), 4, "File scratch\\run.FLD does not exist.\n");
  // A field file without points is valid: even a filtered trace then gives a table.
  give(Fields{});
  EXPECT_EQ(post(parameters(pen("0 0 0 1 0 0"))).code, ZEVEVAR_TABLE_WRITTEN) << "no points";
  // The text lands in front of the file's first line, which becomes a path in a folder that does
  // not exist, or a path that is too long.
  for (const std::string& folder : {std::string("missing\\"), std::string(1017, 'x')}) {
    expect_failure(folder + parameters(""), 4,
                   "Cannot create result table " + folder + ".\\run.PTS\n");
  }
}

TEST_F(Post, EachParameterErrorIsReported) {
  const auto missing = [](const std::string& where, const std::string& last_line) {
    return where.substr(0, 2) + " command requires " + where.substr(3) + ".\nLast line read:\n\t" +
           last_line;
  };
  const std::string names = "a\nb\nc\n";
  // Each entry gives the message of the first check that fails. Some hold two errors and so fix
  // the order: "3 2 -1 0 0 2" reports the field type and not the array code 2, "1 0 0 2 0 2" the
  // units and not the filter code 2, and "0 0 0 2 3 0" the filter and not the correction code 3.
  // The system type may be written 1.0, but a reference code may not, and an infinite number is
  // refused.
  const std::pair<std::string, std::string> errors[] = {
      {"a\n \t\r\n", missing("SY 1 inputs on line 2", "")},
      {names + "x\r\n", missing("SY 1 inputs on line 4", "x\n")},
      {names + "2\n", "Invalid input for ZOZ type: 2\n"},
      {names + "1.0\n0 0 inf\n", missing("FP 3 inputs on line 1", "0 0 inf\n")},
      {names + "0\n0 0 0\n0 1.0 0\n", missing("FP 3 inputs on line 2", "0 1.0 0\n")},
      {names + "0\n0 0 0\n0 3 0\n", "Invalid reference variable code: 3.\n"},
      {names + "0\n0 0 0\n0 0 4\n", "Invalid distance units code: 4.\n"},
      {names + localizer + pen("0 0 0 0 0 0"), missing("P2 7 inputs on line 4", "")},
      {parameters(pen("5 0 0 0 0 0")), "Invalid output type code: 5\n"},
      {parameters(pen("3 2 -1 0 0 2")), "Invalid field type code: -1\n"},
      {parameters(pen("3 2 0 0 0 0")), "Invalid array select code: 2\n"},
      {parameters(pen("4 0 0 0 0 1")), "Invalid units for field output: 1\n"},
      {parameters(pen("2 0 0 0 0 2")), "Invalid units for flag output: 2\n"},
      {parameters(pen("1 0 0 2 0 2")), "Invalid units for CDI output: 2\n"},
      {parameters(pen("0 0 0 2 3 0")), "Invalid CDI filter code: 2\n"},
      {parameters(pen("0 0 0 0 3 0")), "Invalid flight corrections code: 3\n"},
      {parameters(pen("0 0 0 0 2 0 1 2 3 4")),
       missing("P1 5 inputs on line 1", "1 0 0 0 0 2 0 1 2 3 4\n")},
      {parameters(pen("0 0 0 0 2 0 1 2 3 4 0")), "Invalid flight corrections width: 0\n"},
      {parameters(pen("0 2 0 0 0 0", "1 2 3")), missing("P1 4 inputs on line 2", "1 2 3\n")},
      {parameters(pen("0 1 0 0 0 0", "", "1 2")), missing("P1 7 inputs on line 3", "1 2\n")},
  };
  for (const auto& [file, log] : errors) expect_failure(file, ZEVEVAR_BAD_PARAMETERS, log);
  // The captured output is that of the last entry, whose third line lacks some of its 7 numbers.
  EXPECT_TRUE(
      read_text("stdout.txt").ends_with("Error in 7 inputs\nReadparams error -1\nclosing\n"));
}

TEST_F(Post, AFieldFileCutAnywhereOrWithADamagedCountFails) {
  const std::string whole = encode({1, 1, {signal(1, 0), signal(1, 0)}});
  // The end of each part in bytes. The head has 4 for the count and 8 for each time; a point has
  // 24 for its position and 144 for each of its two records, 312 in all.
  const std::pair<std::size_t, std::string> parts[] = {
      {4, "number of flight points"},
      {12, "sample time"},
      {20, "time constant"},
      {44, "observation point 1"},
      {188, "scattered fields at obs pt 1"},
      {332, "incident fields at obs pt 1"},
      {356, "observation point 2"},
      {500, "scattered fields at obs pt 2"},
      {644, "incident fields at obs pt 2"},
  };
  const std::string file = parameters(pen("0 0 0 0 0 0"));
  // Kept across the parts, so that each length from 0 to 643 is tried once and must name the part
  // in which the file breaks off.
  std::size_t size = 0;
  for (const auto& [end, part] : parts) {
    for (; size < end; ++size) {
      write_file("scratch/run.fld", whole.substr(0, size));
      expect_failure(file, ZEVEVAR_POST_FAILED, "Reading " + part + "\n");
    }
  }
  // The count claims 2147483647 points, but the file ends after its head. The call must fail at
  // the first missing point and not on the claimed size.
  write_file("scratch/run.fld", "\xFF\xFF\xFF\x7F" + whole.substr(4, 16));
  expect_failure(file, ZEVEVAR_POST_FAILED, "Reading observation point 1\n");
  // As a signed number this count is -1, which is refused before any point is read.
  write_file("scratch/run.fld", "\xFF\xFF\xFF\xFF" + whole.substr(4));
  expect_failure(file, ZEVEVAR_POST_FAILED, "Not enough memory to create array position\n");
}

TEST_F(Post, APointWithoutSignalFailsTheCall) {
  const std::string file = parameters(pen("0 0 0 0 1 0"));
  give({signal(1, 0), signal(0, 0)});
  // Observation points are numbered from 0 in this message.
  expect_failure(file, 4, "No signal in receiver().\nERROR! at observation point 1.\n");
  EXPECT_TRUE(contains(read_text("stdout.txt"), "Calc output error 2\n"));

  FieldPoint point = signal(1, 0);
  // Both tones are a quarter turn from the carrier, so nothing of them is in phase and the
  // receiver would divide by 0.
  point.incident.field_90 = point.incident.field_150 = 1i;
  give({point});
  const std::string no_tone = "in receiver().  No signal -- CDI indeterminate.\n";
  expect_failure(file, 4, no_tone + "ERROR! at observation point 0.\n");
  // When only the incident field lacks its tones, the point is not named.
  point.scattered.field_90 = 1;
  give({point});
  expect_failure(file, 4, no_tone);
}

}  // namespace
}  // namespace support
