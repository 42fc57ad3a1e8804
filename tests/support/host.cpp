/*
 * Drives the library through its exports and gathers what a run leaves behind. Decks, logs,
 * results and captured output pass through files with fixed names in the current folder, so each
 * outcome holds copies taken before another run can replace them. A deck goes through start and
 * run, and fields_of then decodes the field file; post does the same for a parameter file and its
 * table. The remaining helpers build input or compare results.
 */
#include "tests/support/host.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace support {

// A 4-byte count and two 8-byte doubles, 4 + 8 + 8, written one by one and so without padding.
constexpr std::size_t header_size = 20;
// Points are copied as raw bytes, so the struct must have no padding: 24 for the position and 2 *
// 144 for the records.
static_assert(sizeof(FieldPoint) == 312);

std::string encode(const Fields& fields) {
  std::string bytes;
  const auto append = [&](const auto& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  append(static_cast<std::int32_t>(fields.points.size()));
  append(fields.sample_time);
  append(fields.time_constant);
  for (const FieldPoint& point : fields.points) append(point);
  return bytes;
}

Fields decode(const std::string& bytes) {
  std::istringstream stream(bytes);
  const auto read = [&](auto& value) {
    stream.read(reinterpret_cast<char*>(&value), sizeof value);
  };
  Fields fields;
  std::int32_t count = 0;
  read(count);
  read(fields.sample_time);
  read(fields.time_constant);
  fields.points.resize(static_cast<std::size_t>(count));
  for (FieldPoint& point : fields.points) read(point);
  // Catches both missing and surplus bytes. Empty input leaves the count at 0 and fails here, 0
  // against 20.
  EXPECT_EQ(bytes.size(), header_size + fields.points.size() * sizeof(FieldPoint));
  return fields;
}

int start(const std::string& deck) {
  write_file("run.dat", deck);
  return ZEVEvar_Start("run", ".", ".", false);
}

RunOutcome run(const std::string& deck) {
  int state = 0;
  {
    // The inner scope gives standard output back before "stdout.txt" is read below.
    const OutputToFile output;
    start(deck);
    state = wait_for_end(ZEVEvar_GetProgress);
  }
  return {state, read_text("scratch/run.out"), read_file("scratch/run.fld"),
          read_text("stdout.txt")};
}

Fields fields_of(const std::string& deck) {
  const RunOutcome outcome = run(deck);
  // Not an ASSERT, which needs a void function; decoding goes on after a failure.
  EXPECT_EQ(outcome.state, ZEVEVAR_FINISHED) << outcome.log;
  return decode(outcome.field_file);
}

void expect_refused(const std::string& deck, const std::string& log) {
  SCOPED_TRACE(deck.substr(0, 600));
  const RunOutcome outcome = run(deck);
  EXPECT_EQ(outcome.state, ZEVEVAR_FAILED);
  EXPECT_EQ(outcome.log, log);
  EXPECT_EQ(outcome.field_file.size(), 0U);
}

std::string flight_through(const std::vector<Point>& points, Point velocity) {
  std::string file = line(points.size());
  for (const auto& [x, y, z] : points) file += line(x, y, z, velocity[0], velocity[1], velocity[2]);
  write_file("points.txt", file);
  return "FP\nU F F F\n0 0 0\npoints.txt\n";
}

PostOutcome post(const std::string& parameter_file) {
  std::filesystem::create_directory("scratch");
  // Otherwise a table from an earlier call could pass for this one's.
  std::remove("run.PTS");
  write_file("scratch/RAZEZID.TMP", parameter_file);
  int code = 0;
  {
    const OutputToFile output;
    code = RAZEzid("scratch");
  }
  return {code, read_text("scratch/RAZEZID.LOG"), read_text("run.PTS"), read_text("stdout.txt")};
}

std::vector<double> column(const std::string& table, std::size_t index) {
  constexpr std::size_t width = 12;
  std::vector<double> values;
  // The rows start after the first closing bracket that is followed by an empty line; without one
  // the result is empty.
  const std::size_t end_of_units = table.find(")\n\n");
  if (end_of_units == std::string::npos) return values;
  std::istringstream rows(table.substr(end_of_units + 3));
  for (std::string row; std::getline(rows, row);) {
    // Columns are 12 characters wide, so index 2 takes characters 24 to 35. A row too short for
    // the column throws.
    values.push_back(std::stod(row.substr(index * width, width)));
  }
  return values;
}

testing::AssertionResult contains(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "no \"" << part << "\" in:\n" << text.substr(0, 2000);
}

testing::AssertionResult near(Phasor actual, Phasor expected, double tolerance) {
  const double error = std::abs(actual - expected);
  // A NaN error makes this comparison false and so ends in the failure below; testing for error >
  // tolerance instead would accept it.
  if (error <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " is " << error << " from " << expected;
}

testing::AssertionResult near(const std::vector<double>& actual,
                              const std::vector<double>& expected, double tolerance) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " values, not " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // The conversion to Phasor, with a zero imaginary part, selects the overload above.
    testing::AssertionResult result = near(Phasor(actual[i]), Phasor(expected[i]), tolerance);
    if (!result) return result << " at index " << i;
  }
  return testing::AssertionSuccess();
}

}  // namespace support
