/// The tests' own host: it uses the library through the exports, in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <complex>
#include <string>
#include <vector>

#include "tests/support/decks.h"
#include "tests/support/files.h"
#include "tests/support/waiting.h"
#include "zevevar.h"

namespace support {

using Phasor = std::complex<double>;
using Point = std::array<double, 3>;

// The field file's layout, written down anew so that the tests do not share the library's mistakes.
struct Record {
  Phasor carrier;
  Phasor clearance_carrier;
  Phasor field_90;
  Phasor field_150;
  Phasor clearance_90;
  Phasor clearance_150;
  std::array<double, 6> magnitudes;
};

struct FieldPoint {
  Point position;
  Record scattered;
  Record incident;
};

struct Fields {
  double sample_time = 0;
  double time_constant = 0;
  std::vector<FieldPoint> points;
};

std::string encode(const Fields& fields);
Fields decode(const std::string& bytes);

struct RunOutcome {
  int state;
  std::string log;
  std::string field_file;
  std::string output;
};

struct PostOutcome {
  int code;
  std::string log;
  std::string table;
  std::string output;
};

/// Writes "run.dat" and starts it.
int start(const std::string& deck);
RunOutcome run(const std::string& deck);
/// Of a deck that must finish.
Fields fields_of(const std::string& deck);
/// Expects a failed run, with this log and an empty field file.
void expect_refused(const std::string& deck, const std::string& log);

/// Writes "points.txt", and returns the FP block that flies through the points at `velocity`.
std::string flight_through(const std::vector<Point>& points, Point velocity = {0, 0, 0});

/// Post-processes "scratch/run.fld".
PostOutcome post(const std::string& parameter_file);
/// The numbers in one column of a table; the reference variable is column 0.
std::vector<double> column(const std::string& table, std::size_t index);

testing::AssertionResult contains(const std::string& text, const std::string& part);
/// A NaN is near nothing.
testing::AssertionResult near(Phasor actual, Phasor expected, double tolerance);
testing::AssertionResult near(const std::vector<double>& actual,
                              const std::vector<double>& expected, double tolerance);

class Host : public testing::Test {
 protected:
  Host() { write_file("taxi.way", waypoints); }

 private:
  TemporaryFolder folder_;
};

}  // namespace support
