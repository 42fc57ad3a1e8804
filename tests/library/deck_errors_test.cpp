// Every way in which a deck is refused, with the whole log.

#include "tests/support/host.h"

namespace support {
namespace {

using DeckErrors = Host;

// `deck` is the text that follows a start common to a group of cases, and `log` is what follows
// "ERROR! ". The waypoint test puts the contents of its file in `deck` instead.
struct Refusal {
  std::string deck;
  std::string log;
};

// Runs each case as a deck of its own, so one refusal cannot hide the next.
void expect_all_refused(const std::string& start, const std::vector<Refusal>& refusals) {
  for (const auto& [deck, log] : refusals) expect_refused(start + deck, "ERROR! " + log);
}

/// `last_line` is short of fields; the deck ends with it.
Refusal short_line(const std::string& before, const std::string& last_line,
                   const std::string& command, int required, int number) {
  return {before + last_line, command + " command requires " + std::to_string(required) +
                                  " inputs on line " + std::to_string(number) +
                                  ".\nLast line read:\n\t" + last_line};
}

// Puts all numbers on a single line: count_from(0, 3) gives "0.00000 1.00000 2.00000 ". The five
// decimals help to make the long lines that the antenna test needs.
std::string count_from(int first, int count) {
  std::string numbers;
  for (int i = 0; i < count; ++i) numbers += std::to_string(first + i) + ".00000 ";
  return numbers + "\n";
}

TEST_F(DeckErrors, CommandsAndTheirOrder) {
  // The code must be exactly two capitals alone on its line, and an empty deck, an unended comment
  // or a blank line all yield an empty code. In the long CM line, 2 + 1021 characters come before
  // XY, so reading resumes at character 1024 as if a new line began there.
  std::vector<Refusal> refusals{
      {"", "Unknown instruction code: .\n"},
      {"CM no end\n", "Unknown instruction code: .\n"},
      {"\nSY\n", "Unknown instruction code: .\n"},
      {"SYSTEM\n", "Unknown instruction code: .\n"},
      {"sy\n", "Unknown instruction code: sy.\n"},
      {"CM" + std::string(1021, ' ') + "XY\n", "Unknown instruction code: XY.\n"},
      {system_block() + "CL\n", "CL command encountered in self-clearing array.\n"},
  };
  // Adds one refusal for each command given too early. For the empty deck and CO the log is "SY
  // command must be input before CO command."
  const auto out_of_order = [&](const std::string& deck, const std::string& missing,
                                const std::vector<std::string>& commands) {
    const std::string message = missing + " command must be input before ";
    for (const std::string& code : commands) {
      refusals.push_back({deck + code, message + code + " command.\n"});
    }
  };
  // Each row gets one block further than the last, so the command asked for moves from SY to CO or
  // CL and then to FP. The list of commands that come too early shrinks with it.
  out_of_order("", "SY", {"CO", "CL", "FP", "SG", "SP", "SW", "EN"});
  out_of_order(system_block(), "CO or CL", {"FP", "SG", "SP", "SW", "EN"});
  out_of_order(station, "FP", {"SG", "SP", "SW", "EN"});
  expect_all_refused("", refusals);
}

TEST_F(DeckErrors, SystemBlock) {
  // A fourth field of 16 letters counts as not read, and so does "nan" as a frequency, so both are
  // reported as short lines. For "1 3000" the frequency refused is -0.5, which shows that the
  // check covers carriers derived from the input and not just the numbers typed.
  expect_all_refused("SY\n", {
                                 short_line("", "L S A\n", "SY", 4, 1),
                                 short_line("", "L S A sixteen_letters_\n", "SY", 4, 1),
                                 {"x S A G\n", "Unknown system type: x\n"},
                                 {"L dual A G\n", "Unknown ZOZ frequency type: Dual.\n"},
                                 {"L S q G\n", "Unknown far-field code: q.\n"},
                                 {"L S A wet\n", "Unknown ground plane code: wet.\n"},
                                 short_line("L S A G\n", "", "SY", 1, 2),
                                 short_line("L S A G\n", "nan\n", "SY", 1, 2),
                                 short_line("L C A G\n", "110\n", "SY", 2, 2),
                                 {"L S A G\n0\n", "Invalid carrier frequency: 0 MHz.\n"},
                                 {"L C A G\n1 3000\n", "Invalid carrier frequency: -0.5 MHz.\n"},
                             });
}

TEST_F(DeckErrors, ArrayBlock) {
  const std::string head = "1 F M D\n0 0 0 0\n";
  const std::string array = head + "ELEM   0 0 10 1 0 0 0\nD 0\n";
  // The limit itself is refused: 80 elements are too many, while 79 get as far as the next line.
  // The impedances (50, 2) and (-50, -2) are each valid but cancel in the sum.
  expect_all_refused(
      system_block() + "CO\n",
      {
          short_line("", "1 F M\n", "CO", 4, 1),
          {"80 F M D\n", "80 is too many array elements.  Limit: 80\n"},
          {"-1 F M D\n", "Invalid number of array elements: -1.\n"},
          {"1 inch M D\n", "Unknown antenna spacing units code: inch.\n"},
          {"1 F volt D\n", "Unknown antenna amplitude units code: volt\n"},
          {"1 F M grad\n", "Unknown antenna phase units code: grad\n"},
          short_line("79 F M D\n", "0 0 0\n", "CO", 4, 2),
          {"1 F M D\n0 0 0 0 2\n", "Invalid random DU error flag: 2\n"},
          short_line(head, "0 0 10 1 0 0 0\n", "CO", 7, 3),
          short_line(array, "\t50 0 50\n", "CO", 4, 5),
          {array + " 50 2 -50 -2\n", "Coupling impedances give Za + Zb = 0 with Za = (50, 2).\n"},
          short_line(array + " 50 0 50 0\n", "1\n", "CO", 2, 6),
      });
}

TEST_F(DeckErrors, AntennaLine) {
  // A negative count announces a list of angles ahead of the values, so -3 with "0 10" fails at
  // angle 3. With a positive count only values are read, and 182 of them become 2 x 182 - 1 = 363
  // points, over the limit. The smallest int has no positive counterpart in its type, yet the log
  // must show its size correctly.
  expect_all_refused(
      system_block() + one_element(10, ""),
      {
          short_line("", "D\n", "CO", 2, 4),
          short_line("", "19 0\n", "CO", 3, 4),
          {"I 0\n", "Unrecognized antenna code: I\n"},
          {"19 0 volt\n", "Unknown radiation pattern units code: volt\n"},
          {"0 0 M\n", "Number of radiation pattern points is 0.\n"},
          {"361 0 M\n", "361 is too many radiation pattern points. Limit: 361\n"},
          {"-2147483648 0 M\n", "2147483648 is too many radiation pattern points. Limit: 361\n"},
          {"182 0 M\n" + count_from(0, 182),
           "363 is too many radiation pattern points. Limit: 361\n"},
          {"-3 0 M\n0 10\nFP\n", "Cannot read radiation pattern angle 3 of 3.\n"},
          {"3 0 M\n1\n", "Cannot read radiation pattern value 2 of 3.\n"},
          {"-3 0 M\n0 20 10\n", "Radiation pattern angles must not fall: 10 follows 20.\n"},
          // The largest table, on lines longer than any other may be, is accepted.
          {"-360 0 M\n" + count_from(-180, 360) + count_from(0, 360) + "XX\n",
           "Unknown instruction code: XX.\n"},
      });
}

TEST_F(DeckErrors, FlightProfile) {
  // The Windows line end is deliberate: the expected log repeats the line as "many" with a plain
  // newline.
  write_file("no_count", "many\r\n");
  write_file("none", "0\n");
  // A speed of 1e200 is finite, but its square overflows a double, so the resulting flight speed
  // is infinite.
  write_file("too_fast", "1\n1 2 3 1e200 0 0\n");
  // The announced 9999999 points lie within the limit, so this file is refused only when its
  // second point breaks off.
  write_file("cut", "9999999\n1 2 3 4 5 6\n1 2 3 4");
  const auto head = [](const std::string& pattern) { return pattern + " F F F\n0 0 0\n"; };
  const std::string limits = ". Limits: 1 to 10000000\n";
  // Counts are worked out before they are checked. From 0 to 1e7 in steps of 1 there are 10000001
  // points, one too many, and a step of 0 gives infinitely many. The speed of 1e-307 is positive,
  // but dividing by it overflows, so the time constant becomes infinite.
  expect_all_refused(
      station + "FP\n",
      {
          short_line("", "A F F\n", "FP", 4, 1),
          {"A yard F F\n", "Unrecognized flight pattern distance units: yard.\n"},
          {"A F warp F\n", "Unrecognized flight pattern velocity units: warp.\n"},
          {"A F F side\n", "Invalid value for backcourse flag: side\n"},
          short_line("X F F F\n", "0 0\n", "FP", 3, 2),
          {head("x"), "Unrecognized flight pattern code: x\n"},
          short_line(head("A"), "1 2 3 4 5 6\n", "FP", 7, 3),
          short_line(head("A") + "1 2 3 4 5 6 7\n", "140\n", "FP", 2, 4),
          short_line(head("B"), "1 2 3 4\n", "FP", 5, 3),
          short_line(head("C") + "1 2 3 4 5\n", "fast\n", "FP", 1, 4),
          short_line(head("U"), " \n", "FP", 1, 3),
          {head("U") + " no such file \n", "Could not open file no such file\n"},
          {head("U") + "no_count\n", short_line("", "many\n", "FP User", 1, 4).log},
          {head("U") + "cut\n",
           "Unexpected end of file while reading user-defined flight profile.\n"},
          {head("U") + "too_fast\n", "Invalid flight speed: inf.\n"},
          {head("U") + "none\n", "Invalid number of flight points: 0 (none)" + limits},
          {head("C") + "0 10 0 4 5\n1\n",
           "Invalid number of flight points: inf (0 to 10 in steps of 0)" + limits},
          {head("C") + "0 1e7 1 4 5\n1\n",
           "Invalid number of flight points: 10000001 (0 to 1e+07 in steps of 1)" + limits},
          {head("C") + "0 0 1 4 5\n1e-307\n",
           "Flight times are not finite: sample time 0, time constant inf.\n"},
      });
}

TEST_F(DeckErrors, Obstacles) {
  // Material 11 needs two further numbers, seven fields in all, and 1e39 counts as not read
  // because it exceeds the range of a float. The plate from -1e308 to 1e308 has finite ends but an
  // infinite length. In the SG case the plate's states were made for the earlier profile, so a new
  // FP with 6 points no longer matches them.
  expect_all_refused(
      station + approach(),
      {
          short_line("SP\n", "F 0\n", "SP", 3, 1),
          short_line("SP\nF 0 0\n", "1 2 3 4 5 6\n", "SP", 7, 2),
          short_line("SW\nF 0 0 99\n", "1 2 3 4 5 6\n", "SW", 7, 2),
          short_line("SP\n", "F 0 0 11 1 4\n", "SP", 7, 1),
          short_line("SP\n", "F 0 0 11 1 4 1e39\n", "SP", 7, 1),
          {"SW\nyard 0 0\n", "Invalid scatterer dimensions units code: yard.\n"},
          {"SP\nF 0 0 12\n", "Invalid scatterer material code: 12.\n"},
          {"SP\nF 0 0\n100 50 200 50 0 -3 0\n", "Negative plate height: -3.\n"},
          {"SW\nW 0 0\n100 5 100 5.5 3 3 0.01\n", "Resonant wire length.\n"},
          {"SW\nF 0 0\n100 5 100 5 3 3 0.01\n", "Resonant wire length.\n"},
          // On the element: the distance is its floor 1e-10, and the Fresnel radius sqrt(1e-9).
          {"SP\nF 0 0\n0 0 1 0 10 1 0\n",
           "Reflective plate 1 needs 6250009249 facets. Limit: 10000000\n"},
          {"SW\nF 0 0\n0 0 101 0 10 10 1\n", "Wire 1 needs 15969503 segments. Limit: 10000000\n"},
          {"SP\nF 0 0\n-1e308 5 1e308 5 0 1 0\n",
           "Reflective plate 1 needs inf facets. Limit: 10000000\n"},
          {"SG 1   taxi.way\n" + approach(6) + plate,
           "Moving plate 1 has states for 5 flight points, not 6. Repeat the SG command after "
           "FP.\n"},
          {"SG 1   nowhere\n", "Could not open file nowhere\n"},
      });
}

TEST_F(DeckErrors, WaypointFile) {
  for (const auto& [file, log] : std::vector<Refusal>{
           short_line("", "", "SG Waypoint", 1, 1),
           short_line("2000000000\ntitle\n", "", "SG Waypoint", 1, 3),
           short_line("0\n2\n0 0 0 0 1\n", "1 0 0 0\n", "SG Waypoint", 5, 4),
           {"0\n0\n", "Invalid number of waypoints: 0.\n"},
           {"0\n2\n0 0 0 0 5\n1e200 0 0 0 0\n", "Infinite leg from waypoint 1.\n"},
           // It moves the plate's first end onto the element.
           {"0\n1\n-1000 -300 10 0 0\n",
            "Reflective plate 2 needs 25000005373210 facets. Limit: 10000000\n"},
           {"0\n2\n0 0 0 0 -5\n9 0 0 0 0\n", "Negative speed at waypoint 1: -5.\n"},
       }) {
    // Replaces the whole file, so nothing of the previous case remains.
    write_file("taxi.way", file);
    expect_refused(all_obstacles(), "ERROR! " + log);
  }
}

TEST_F(DeckErrors, APointOnAnElementIsNamed) {
  // The second point coincides with the antenna element at height 10. The first is harmless, so
  // the message must count to 2.
  const RunOutcome outcome = run(station + flight_through({{100, 0, 10}, {0, 0, 10}}) + "EN\n");
  EXPECT_EQ(outcome.state, ZEVEVAR_FAILED);
  // Only the end of the log is compared, since this run fails while calculating and has already
  // logged other text.
  EXPECT_TRUE(
      outcome.log.ends_with("\nERROR! The field is not finite at flight point 2 (0, 0, 10).\n"));
  // The first point had a valid field, but a failed run must not leave a partial result.
  EXPECT_EQ(outcome.field_file, "");
}

}  // namespace
}  // namespace support
