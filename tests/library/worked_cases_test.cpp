// Whole decks against independently computed results; see tests/cases.

#include <algorithm>
#include <cstring>
#include <iterator>

#include "tests/support/host.h"

namespace support {
namespace {

class WorkedCase : public Host, public testing::WithParamInterface<std::string> {
 protected:
  // The test's parameter is the base name of all files of a case; the extension selects one.
  static std::string file(const std::string& extension) {
    return read_file(CASES "/" + GetParam() + extension);
  }
};

/// Values `first` to `last` of every point's 39.
std::vector<double> kind(const std::vector<double>& values, std::size_t first, std::size_t last) {
  std::vector<double> chosen;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The remainder is a value's place within its point. With `first` 15, value 54 is chosen, as
    // 54 = 39 + 15.
    if (i % 39 >= first && i % 39 <= last) chosen.push_back(values[i]);
  }
  return chosen;
}

TEST_P(WorkedCase, MatchesItsFieldsAndTable) {
  // Written before the run because the deck may name it. A case without such a file gets an empty
  // one.
  write_file(GetParam() + ".way", file(".way"));
  const Fields fields = fields_of(file(".dat"));
  ASSERT_FALSE(fields.points.empty());
  std::vector<double> actual(fields.points.size() * 39);
  // Treats the points as plain doubles, which needs each to be exactly 39 of them without gaps: 3
  // for the position and 18 for each of the two records.
  std::memcpy(actual.data(), fields.points.data(), actual.size() * sizeof(double));

  std::istringstream text(file(".fields"));
  std::vector<double> expected(std::istream_iterator<double>(text), {});
  EXPECT_NEAR(fields.sample_time, expected.at(1), 1e-9);
  EXPECT_NEAR(fields.time_constant, expected.at(2), 1e-9);
  // The first three numbers stand before the points. Once they are gone, both lists start at a
  // point and `kind` can use the same places in each.
  expected.erase(expected.begin(), expected.begin() + 3);

  // Positions, the scattered record, its small magnitude sums on their own, the incident record.
  for (const auto& [first, last] : {std::pair{0U, 2U}, {3U, 20U}, {15U, 20U}, {21U, 38U}}) {
    const std::vector<double> values = kind(expected, first, last);
    const auto [least, most] = std::ranges::minmax(values);
    // The tolerance follows the largest size in the group, whichever its sign. Were the magnitude
    // sums judged only with the whole record, larger fields could hide their errors.
    EXPECT_TRUE(near(kind(actual, first, last), values, 1e-8 * std::max(-least, most))) << first;
  }

  if (GetParam() == "moving_plates" || GetParam() == "wires") return;  // These have no table.
  write_file("scratch/" + GetParam() + ".fld", encode(fields));
  EXPECT_EQ(post(file(".params")).code, ZEVEVAR_TABLE_WRITTEN);
  // The table is compared character by character, so its layout counts as well as its numbers.
  EXPECT_EQ(read_text(GetParam() + ".PTS"), file(".PTS"));
}

INSTANTIATE_TEST_SUITE_P(All, WorkedCase,
                         testing::Values("glide_slope_plate", "localizer_plates", "moving_plates",
                                         "wires"),
                         [](const auto& named) { return named.param; });

}  // namespace
}  // namespace support
