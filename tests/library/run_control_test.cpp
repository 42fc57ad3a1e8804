// The life of a run, as a host sees it.

#include <unistd.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cfenv>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <latch>

#include "tests/support/host.h"

namespace support {
namespace {

namespace fs = std::filesystem;
using RunControl = Host;

// The start value of -1 shows up in a test if the library does not fill in the number.
int percent() {
  int value = -1;
  ZEVEvar_GetProgress(&value);
  return value;
}

// Also returns when the run has ended, so a run that is faster than expected cannot hang the test.
void wait_for_percent(int least) {
  while (ZEVEvar_GetProgress(nullptr) == ZEVEVAR_RUNNING && percent() < least) {
    std::this_thread::yield();
  }
}

TEST_F(RunControl, FinishedRunLeavesItsLogTracesAndDiagnostics) {
  // 1000 ft is a whole number of wavelengths, so the field is the excitation over 1000.
  const RunOutcome outcome = run(system_block("loc capture Auto free") + one_element() +
                                 flight_through({{1000, 0, 10}}) + "CM note\n  EN now\nnot read");
  EXPECT_EQ(outcome.state, ZEVEVAR_FINISHED);
  EXPECT_EQ(percent(), 100);
  // Stopping a finished run changes nothing and reports the state it already has.
  EXPECT_EQ(ZEVEvar_Stop(), ZEVEVAR_FINISHED);
  EXPECT_EQ(outcome.output,
            "1024loc capture Auto freeCapture21\ncapture effect!\ncourseflight profile\n"
            "Setting fp_flag\nEnd of input\n");
  EXPECT_EQ(outcome.log,
            "\nTotal Fields\n"
            "   Feet       Feet       Feet     Magnitude  Magnitude  Magnitude  Magnitude\n"
            "   1000.00       0.00      10.00 1.0000e-03 2.5000e-04 0.0000e+00 0.0000e+00\n"
            "End of Run.\n");
  std::string zeros;
  for (int i = 0; i < 18; ++i) zeros += "   0.000000000e+00";
  // One line for the one point. The deck has no scatterer, and all 18 numbers are 0.
  EXPECT_EQ(read_text("fields2.txt"), zeros + "\n");
}

TEST_F(RunControl, FailedStartsGiveTheirCodes) {
  write_file("run.dat", station + approach() + "EN\n");
  write_file("blocked.dat", "");
  // A folder with the name of an input file is found but cannot be read as one, and must give the
  // same code as a missing file.
  fs::create_directory("folder.dat");
  // A folder in the place of the field file makes it impossible to create that file.
  fs::create_directories("scratch/blocked.fld");
  const std::string too_long(1100, 'x');
  const struct {
    const char* name;
    const char* data;
    const char* work;
    int result;
  } starts[] = {
      {"run", "missing", ".", 4},
      {"run", "", ".", 4},
      {"run", "run.dat", ".", 4},
      {"run", nullptr, ".", 4},
      {"run", ".", "missing", 3},
      {"run", ".", nullptr, 3},
      {"none", ".", "", 2},
      {"folder", ".", ".", 2},
      {nullptr, ".", ".", 2},
      {"blocked", ".\\", ".", 3},
      {too_long.c_str(), ".", ".", 3},
  };
  for (const auto& [name, data, work, result] : starts) {
    // A finished run before each start leaves FINISHED and 100 percent behind, so the FAILED and 0
    // checked below can only come from the start that failed.
    ASSERT_EQ(run(read_file("run.dat")).state, ZEVEVAR_FINISHED);
    EXPECT_EQ(ZEVEvar_Start(name, data, work, true), result);
    EXPECT_EQ(ZEVEvar_GetProgress(nullptr), ZEVEVAR_FAILED);
    EXPECT_EQ(percent(), 0);
  }
  // The empty work folder of this start means the current one, and the log is written although the
  // input is missing.
  EXPECT_EQ(read_text("scratch/none.out"), "ERROR! Cannot open input file .\\none.dat\n");
  EXPECT_EQ(read_text("scratch/blocked.out"),
            "ERROR! Cannot open field file .\\scratch\\blocked.fld\n");
  // A work folder that does not exist is refused, not created.
  EXPECT_FALSE(exists("missing"));
}

TEST_F(RunControl, NamesAreFoundInAnyCaseAndWithHighBytes) {
  fs::create_directories("Sites/North");
  fs::create_directory("Work");
  // The deck names its point file with a backslash, in another case, with blanks around it and a
  // carriage return at the end. That path counts from the current folder, not from the folder of
  // the deck.
  write_file("Sites/North/Caf\xE9.DAT", station + "FP\nU F F F\n0 0 0\n sites\\\xE9t\xE9 \r\nEN\n");
  write_file("Sites/\xE9T\xE9", "1\r\n100 0 10 0 0 0\r\n");
  const OutputToFile output;
  ASSERT_EQ(ZEVEvar_Start("caf\xE9", "sites\\NORTH", "work/", false), ZEVEVAR_STARTED);
  EXPECT_EQ(wait_for_end(ZEVEvar_GetProgress), ZEVEVAR_FINISHED);
  // The result takes the host's spelling of the name. Its size is the head of 20 bytes and one
  // point of 312.
  EXPECT_EQ(read_file("Work/scratch/caf\xE9.fld").size(), 20U + 312U);
}

TEST_F(RunControl, StopEndsTheRunAndDoesNotReachTheNext) {
  {
    // The block ends the capture before the files are examined and the next run starts.
    const OutputToFile output;
    ASSERT_EQ(start(slow_deck(2000)), ZEVEVAR_STARTED);
    // The running calculation is checked first: the missing folder would otherwise give another
    // code.
    EXPECT_EQ(ZEVEvar_Start("other", "missing", ".", false), ZEVEVAR_ALREADY_RUNNING);
    EXPECT_GE(percent(), 1);
    // A stop is only a request. The run is still going when the call returns, so the host has to
    // wait for the end.
    EXPECT_EQ(ZEVEvar_Stop(), ZEVEVAR_RUNNING);
    EXPECT_EQ(wait_for_end(ZEVEvar_GetProgress), ZEVEVAR_INTERRUPTED);
  }
  // An interrupted run also ends at 100 percent, but its field file holds nothing.
  EXPECT_EQ(percent(), 100);
  EXPECT_EQ(read_text("scratch/run.out"), "Calculation interrupted.\n");
  EXPECT_EQ(read_file("scratch/run.fld"), "");
  // A stop request that outlived its run would interrupt this one.
  EXPECT_EQ(run(all_obstacles()).state, ZEVEVAR_FINISHED);
}

TEST_F(RunControl, ProgressRisesWithinAnObstacleWhichAStopDoesNotCutShort) {
  // With one scatterer command the flight profile brings 50 percent, and its model the rest. The
  // top of the plate leans out past the antenna, and the warning comes only when it is complete.
  const OutputToFile output;
  ASSERT_EQ(start(station + approach(8000) + "SP\nF 0 1\n1000 20 2000 20 0 400 -5\nEN\n"), 0);
  // Above 50 percent the run is inside the plate's model, which is where the stop has to arrive.
  wait_for_percent(52);
  EXPECT_LT(percent(), 99);
  ZEVEvar_Stop();
  EXPECT_EQ(wait_for_end(ZEVEvar_GetProgress), ZEVEVAR_INTERRUPTED);
  // The plate's warning before the interruption shows that the obstacle was worked out to its end.
  EXPECT_TRUE(
      read_text("scratch/run.out").ends_with("not calculated.\nCalculation interrupted.\n"));
}

TEST_F(RunControl, ARunStaysInItsFolderWhenTheHostMovesOn) {
  fs::create_directories("other/scratch");
  write_file("other/scratch/run.fld", "another project's result");
  const OutputToFile output;
  ASSERT_EQ(start(slow_deck(2000)), ZEVEVAR_STARTED);
  // The run has to keep the folder it was started in. With paths looked up again later, the
  // stopped run would empty the file of the same name in the new folder.
  fs::current_path("other");
  ZEVEvar_Stop();
  EXPECT_EQ(wait_for_end(ZEVEvar_GetProgress), ZEVEVAR_INTERRUPTED);
  EXPECT_EQ(read_file("scratch/run.fld"), "another project's result");
}

TEST_F(RunControl, AHostsFloatingPointTrapsDoNotFireAndAreRestored) {
  const unsigned usual = _mm_getcsr();
  // Clears the six status bits and then the mask bits for invalid operations and division by zero,
  // so that either would raise a signal in the host.
  const unsigned trapping = (usual & ~0x3FU) & ~unsigned{_MM_MASK_INVALID | _MM_MASK_DIV_ZERO};
  const std::string on_element = station + flight_through({{0, 0, 10}}) + "EN\n";
  const std::string zero_width = parameters(pen("0 0 0 0 2 0 1 2 3 4 0"));
  _mm_setcsr(trapping);
  const int state = run(on_element).state;
  const int code = post(zero_width).code;
  const unsigned afterwards = _mm_getcsr();
  // The usual state is back before the first check, so a failing check is reported without traps.
  // The results were stored for that reason.
  _mm_setcsr(usual);
  EXPECT_EQ(state, ZEVEVAR_FAILED);
  EXPECT_EQ(code, ZEVEVAR_BAD_PARAMETERS);
  EXPECT_EQ(afterwards & ~0x3FU, trapping);  // The low bits only record what has happened.
}

TEST_F(RunControl, OneOfConcurrentStartsWins) {
  write_file("run.dat", slow_deck(2000));
  const OutputToFile output;
  constexpr int hosts = 4;
  for (int round = 0; round < 10; ++round) {
    // Holds all threads until the last has arrived, so that the starts come as close together as
    // possible.
    std::latch ready(hosts);
    std::array<std::future<int>, hosts> starts;
    for (std::future<int>& result : starts) {
      result = std::async(std::launch::async, [&] {
        ready.arrive_and_wait();
        return ZEVEvar_Start("run", ".", ".", false);
      });
    }
    std::array<int, hosts> results{};
    // Waits for every thread, so no start can come in after the stop.
    std::ranges::transform(starts, results.begin(), &std::future<int>::get);
    ZEVEvar_Stop();
    // The next round needs an idle library, or all four starts would be refused.
    wait_for_end(ZEVEvar_GetProgress);
    // Any of the threads may win, so only the sorted codes can be compared: one start and three
    // refusals.
    std::ranges::sort(results);
    ASSERT_EQ(results, (std::array{0, 1, 1, 1}));
  }
}

TEST_F(RunControl, PostProcessingAndARunDoNotDisturbEachOther) {
  const std::string parameter_file = parameters(pen("0 0 2 1 0 0"));
  // Run and table made one after the other, as the measure for the results made at the same time.
  const RunOutcome alone = run(slow_deck(4));
  const std::string table = post(parameter_file).table;
  fs::create_directory("other");

  const OutputToFile output;
  // The same deck writes into another folder, while the post-processor goes on reading the first
  // result.
  ASSERT_EQ(ZEVEvar_Start("run", ".", "other", false), ZEVEVAR_STARTED);
  // At least one call is made even if the run has already ended.
  do {
    EXPECT_EQ(RAZEzid("scratch"), ZEVEVAR_TABLE_WRITTEN);
    EXPECT_TRUE(read_text("run.PTS") == table);
  } while (ZEVEvar_GetProgress(nullptr) == ZEVEVAR_RUNNING);
  EXPECT_TRUE(read_file("other/scratch/run.fld") == alone.field_file);
  EXPECT_TRUE(read_text("other/scratch/run.out") == alone.log);
}

TEST_F(RunControl, ResultsDependOnNeitherEarlierRunsNorTheHostsSettings) {
  // The library's file test/0.dbg, compared below, goes into this folder.
  fs::create_directory("test");
  const auto all_files = [] {
    const RunOutcome outcome = run(all_obstacles());
    const std::string table = post(parameters(pen("0 0 2 1 0 0", "3.5 0.01 2.5 1.5"))).table;
    return std::vector{outcome.field_file, outcome.log, read_file("fields2.txt"),
                       read_file("test/0.dbg"), table};
  };
  const std::vector<std::string> first = all_files();
  // Files that are missing or empty would compare equal and prove nothing.
  ASSERT_EQ(std::ranges::count(first, ""), 0);

  // The three runs that follow are not checked. They use other scatterers and files, so that
  // anything kept between runs would differ when the first deck comes again.
  write_file("moving_plates.way", read_file(CASES "/moving_plates.way"));
  run(read_file(CASES "/localizer_plates.dat"));
  run(read_file(CASES "/moving_plates.dat"));
  run(station + approach() + "SG 1   taxi.way\n" + plate + "XX\n");

  // With a decimal comma, numbers read or written under the host's locale would change both the
  // input and the files.
  ASSERT_NE(std::setlocale(LC_ALL, DECIMAL_COMMA_LOCALE), nullptr);
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  // Another rounding direction would alter the last digits if the calculation took it over from
  // the host.
  std::fesetround(FE_UPWARD);
  const std::vector<std::string> second = all_files();
  // The host must find its own rounding direction again after the calls.
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  // Rounding and locale belong to the whole process, so both are reset before later tests run.
  std::fesetround(FE_TONEAREST);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(second, first);
}

#ifdef __linux__
TEST_F(RunControl, ABrokenOrClosedStandardOutputDoesNoHarm) {
  const std::string log = run(all_obstacles()).log;
  // Leaves a parameter file in the scratch folder for the direct calls below.
  post(parameters(""));
  for (const bool closed : {false, true}) {
    const OutputToFile restore_afterwards;
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    dup2(ends[1], STDOUT_FILENO);
    // With the reading end closed, each write to the pipe fails, and its signal would by default
    // end the process.
    for (const int end : ends) close(end);
    // Now descriptor 1 is free, and the next file opened may receive it. Text meant for the
    // standard output would then land in a result file.
    if (closed) close(STDOUT_FILENO);
    ZEVEvar_Start("run", ".", ".", false);
    EXPECT_EQ(wait_for_end(ZEVEvar_GetProgress), ZEVEVAR_FINISHED);
    EXPECT_EQ(RAZEzid("scratch"), ZEVEVAR_TABLE_WRITTEN);
    // The failed writes leave an error mark on the stream, which would otherwise stay for later
    // tests.
    std::clearerr(stdout);
    // The log must equal the undisturbed one, without any stray console text.
    EXPECT_EQ(read_text("scratch/run.out"), log);
    EXPECT_EQ(read_text("scratch/RAZEZID.LOG"), "");
  }
}

TEST_F(RunControl, AFullDiskFailsTheRunButNotForADiagnostic) {
  fs::create_directory("scratch");
  write_file("run.dat", all_obstacles());
  const OutputToFile output;
  for (const auto& [file, state] : {std::pair{"scratch/run.fld", ZEVEVAR_FAILED},
                                    {"scratch/run.out", ZEVEVAR_FAILED},
                                    {"fields2.txt", ZEVEVAR_FINISHED}}) {
    // An earlier result would keep the link from being created.
    fs::remove(file);
    // Writing to this device fails as on a full disk, so each pass spoils one file and leaves the
    // others usable.
    fs::create_symlink("/dev/full", file);
    ZEVEvar_Start("run", ".", ".", false);
    EXPECT_EQ(wait_for_end(ZEVEvar_GetProgress), state) << file;
    fs::remove(file);
    // A run that failed leaves no field data, even when only its log could not be written; a lost
    // diagnostic leaves the result in place.
    EXPECT_EQ(read_file("scratch/run.fld").empty(), state == ZEVEVAR_FAILED) << file;
  }
}
#endif

}  // namespace
}  // namespace support
