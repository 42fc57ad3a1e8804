// A machine with little memory, or with an older processor, gives the same files.

#include <set>

#include "tests/support/faulty_machine.h"
#include "tests/support/faulty_memory.h"
#include "tests/support/host.h"

namespace support {
namespace {

using OtherMachines = Host;

// Turns down every record request, which makes the stores fall back on temporary files.
bool refuses_records(const Request& request) { return request.need == Need::records; }

TEST_F(OtherMachines, FileModeOfAnyStoreGivesTheFilesOfMemoryMode) {
  const std::string deck =
      station + approach(3) + "SG 1   taxi.way\n" + plate + "SG 0\n" + all_obstacles(1030);
  const RunOutcome in_memory = run(deck);
  // Read before the next run, which writes a file of the same name.
  const std::string diagnostic = read_file("fields2.txt");
  ASSERT_EQ(in_memory.state, ZEVEVAR_FINISHED);

  // The stores are told apart by the size of their records; 0 stands for all three.
  for (const auto& [size, file] : {std::pair{48U, "flight.tmp"},
                                   {144U, "fields1.tmp"},
                                   {56U, "dynscat.tmp"},
                                   {0U, "fields.tmp"}}) {
    SCOPED_TRACE(file);
    bool used = false;
    // `used` proves that the chosen store really went to its file. Without it the comparison could
    // pass with everything still in memory.
    const Faults faults([&used, size = size, file = file](const Request& request) {
      if (request.need == Need::open && request.path.ends_with(file)) used = true;
      return refuses_records(request) && (size == 0 || request.record_size == size);
    });
    const RunOutcome in_file = run(deck);
    EXPECT_TRUE(used);
    EXPECT_TRUE(in_file.field_file == in_memory.field_file);
    EXPECT_TRUE(in_file.log == in_memory.log);
    EXPECT_TRUE(read_file("fields2.txt") == diagnostic);
    EXPECT_FALSE(exists(std::string("scratch/") + file));
  }
}

TEST_F(OtherMachines, EveryVectorWidthGivesTheSameBits) {
  write_file("moving_plates.way", read_file(CASES "/moving_plates.way"));
  for (const std::string& deck :
       {all_obstacles(523), read_file(CASES "/localizer_plates.dat"), read_file(CASES "/wires.dat"),
        read_file(CASES "/glide_slope_plate.dat"), read_file(CASES "/moving_plates.dat")}) {
    // Equal results collapse into one entry, so a size of 1 means that all three widths agree to
    // the last bit.
    std::set<std::string> results;
    for (const int lanes : {1, 2, 4}) {
      limit_vector_lanes(lanes);
      const RunOutcome outcome = run(deck);
      EXPECT_EQ(outcome.state, ZEVEVAR_FINISHED);
      results.insert(outcome.field_file + outcome.log);
    }
    EXPECT_EQ(results.size(), 1U) << deck;
  }
}

TEST_F(OtherMachines, WorkingMemoryGrowsWithNeitherPointsNorFacets) {
  // Returns how far the peak rose above what is still allocated at the end. The first
  // take_peak_bytes() discards the peak of earlier work.
  const auto peak_for = [](int points, const std::string& size) {
    write_file("run.dat", station + approach(points) + "SP\nF 0 0\n1000 300 " + size + " 0\n" +
                              wire + "SG 1   taxi.way\n" + plate + "EN\n");
    const OutputToFile output;
    // Records go to files here, so the stores, which do grow with the points, stay out of the
    // measurement.
    const Faults faults(refuses_records);
    take_peak_bytes();
    ZEVEvar_Start("run", ".", ".", false);
    EXPECT_EQ(wait_for_end(ZEVEvar_GetProgress), ZEVEVAR_FINISHED);
    return take_peak_bytes() - bytes_in_use();
  };
  // The small case has 600 points and a plate 10 long and 10 high. The large one has 5000 points
  // and a plate of 800 by 800, yet may take less than 1000 bytes more.
  const std::size_t small = peak_for(600, "1010 300 0 10");
  EXPECT_LT(small, 1'000'000U);
  EXPECT_LT(peak_for(5000, "1800 300 0 800"), small + 1000) << "20 x 20 facets";
}

TEST_F(OtherMachines, AnnouncedCountsClaimNothingUntilTheFileBearsThemOut) {
  // The file announces nine million points but holds one. Space claimed in advance would show up
  // as a flood of writes.
  write_file("points.txt", "9000000\n1 2 3 4 5 6\n");
  int writes = 0;
  const Faults faults([&](const Request& request) {
    if (request.need == Need::write) ++writes;
    return refuses_records(request);
  });
  EXPECT_TRUE(contains(run(station + "FP\nU F F F\n0 0 0\npoints.txt\n").log, "end of file"));
  EXPECT_LT(writes, 10);

  // Only 16 bytes follow the four that open the field file. Post-processing must stop at the first
  // observation point, with its peak less than 100'000 bytes above what remains in use.
  write_file("scratch/run.fld", "\xFF\xFF\xFF\x07" + std::string(16, '\0'));
  take_peak_bytes();
  EXPECT_TRUE(contains(post(parameters(pen("0 0 0 0 0 0"))).log, "observation point 1"));
  EXPECT_LT(take_peak_bytes(), bytes_in_use() + 100'000);
}

}  // namespace
}  // namespace support
