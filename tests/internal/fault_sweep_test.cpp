// Turns down the Nth request to the machine, for every N. The outcome must be the right result or a
// reported failure, with nothing left behind.

#include <atomic>
#include <filesystem>

#include "tests/support/faulty_machine.h"
#include "tests/support/faulty_memory.h"
#include "tests/support/host.h"

namespace support {
namespace {

/// A passing fault hits one request. A lasting one, like a full disk, hits all later ones of its
/// kind.
enum class Fault { passing, lasting };

struct Attempt {
  int result;
  bool fault_fired;
  bool can_log;  ///< The fault has spared the log.
};

class FaultSweep : public Host, public testing::WithParamInterface<Fault> {
 protected:
  // Runs `work` with request number `nth` refused and checks that it leaves no allocated bytes and
  // no open streams. The caller judges the result itself.
  template <class Work>
  static Attempt attempt(int nth, bool file_mode, Work work) {
    const OutputToFile output;
    // Atomic because requests can come from the calculation thread as well as from the calling
    // one.
    std::atomic<int> requests = 0;
    Need broken{};
    bool can_log = true;
    const Faults faults([&](const Request& request) {
      // In file mode record requests are refused without being counted, so `nth` numbers only the
      // other requests.
      if (file_mode && request.need == Need::records) return true;
      const int number = ++requests;
      if (number == nth) broken = request.need;
      // If request 3 is a write, a passing fault refuses that one alone. A lasting fault also
      // refuses every later write, but still grants opens and memory.
      const bool refused =
          number == nth || (number > nth && GetParam() == Fault::lasting && request.need == broken);
      // A refused memory request says nothing about the log's file, so memory is left out here.
      // Once a path ending in .out has been refused, can_log stays false.
      if (refused && GetParam() == Fault::lasting && request.need != Need::memory) {
        can_log = can_log && !request.path.ends_with(".out");
      }
      // For a path ending in .LOG even a passing refusal counts as the loss of the log.
      if (refused && request.path.ends_with(".LOG")) can_log = false;
      return refused;
    });
    // Taken while the hook is already installed, so that memory held by the hook is in both
    // readings and does not look like a leak.
    const std::size_t bytes_before = bytes_in_use();
    const int result = work();
    EXPECT_EQ(bytes_in_use(), bytes_before);
    EXPECT_EQ(open_streams(), 0);
    // If fewer than `nth` requests were made, nothing was refused, which tells the sweeps that
    // they have passed the last request.
    return {result, requests >= nth, can_log};
  }

  /// Each of `messages` must turn up in some log.
  static void sweep_run(bool file_mode, const std::vector<std::string>& messages) {
    // This undisturbed run supplies the files to compare with. The attempts below start "run"
    // again without writing a deck of their own.
    const RunOutcome right = run(all_obstacles(2));
    ASSERT_EQ(right.state, ZEVEVAR_FINISHED);
    std::string logs;
    // The number of requests is not known beforehand. The loop ends after the first attempt in
    // which no fault fired, or as soon as a check has failed.
    for (int nth = 1; !HasFailure(); ++nth) {
      SCOPED_TRACE(nth);
      // Old results must go first, or those of the previous attempt could pass for this one's.
      std::remove("scratch/run.fld");
      std::remove("scratch/run.out");
      int start_result = 0;
      const auto [state, fault_fired, can_log] = attempt(nth, file_mode, [&] {
        // Kept apart from the attempt's result, which is the final state: a refused start and a
        // run that fails later are judged differently below.
        start_result = ZEVEvar_Start("run", ".", ".", false);
        return wait_for_end(ZEVEvar_GetProgress);
      });

      const std::string log = read_text("scratch/run.out");
      for (const char* name : {"flight", "fields", "fields1", "dynscat"}) {
        EXPECT_FALSE(exists(std::string("scratch/") + name + ".tmp")) << name;
      }
      // A run may finish in spite of a refusal, but then its files must equal those of the
      // undisturbed run.
      if (state == ZEVEVAR_FINISHED) {
        EXPECT_EQ(start_result, ZEVEVAR_STARTED);
        EXPECT_TRUE(read_file("scratch/run.fld") == right.field_file);
        EXPECT_EQ(log, right.log);
      } else {
        logs += log;
        // Failure is allowed only if a request was really refused, so the last attempt, without a
        // fault, has to finish.
        EXPECT_TRUE(fault_fired && state == ZEVEVAR_FAILED);
        EXPECT_EQ(read_file("scratch/run.fld").size(), 0U);
        if (can_log && start_result == ZEVEVAR_STARTED) expect_one_error(log);
      }
      if (!fault_fired) break;
    }
    // Only passing faults must bring out every message, because a lasting one can silence the log
    // as well.
    if (GetParam() == Fault::lasting) return;
    for (const std::string& message : messages)
      EXPECT_TRUE(contains(logs, "ERROR! " + message + "\n"));
  }

  // The first and last positions of the marker agree when it occurs once, but also when it is
  // absent, so its presence is checked first.
  static void expect_one_error(const std::string& log) {
    EXPECT_TRUE(contains(log, "ERROR! "));
    EXPECT_EQ(log.find("ERROR! "), log.rfind("ERROR! ")) << log;
    EXPECT_FALSE(contains(log, "End of Run."));
  }
};

TEST_P(FaultSweep, RunInMemoryMode) {
  std::filesystem::create_directory("test");
  sweep_run(false,
            {"Cannot read input file .\\run.dat", "Cannot write field file .\\scratch\\run.fld",
             "Cannot write run log .\\scratch\\run.out", "Not enough memory to complete the run.",
             "Cannot start the calculation thread."});
}

// With the record stores pushed into files, the sweep must draw an error naming each of the four
// temporary files.
TEST_P(FaultSweep, RunInFileMode) {
  const std::string failed = "Cannot read or write temporary file .\\scratch\\";
  sweep_run(true, {failed + "flight.tmp", failed + "fields.tmp", failed + "fields1.tmp",
                   failed + "dynscat.tmp"});
}

TEST_P(FaultSweep, PostProcessing) {
  // Leaves the field file that each later post-processing attempt reads. The call to post()
  // likewise provides the parameters and the expected table.
  run(all_obstacles(2));
  const std::string right = post(parameters(pen("0 0 2 1 1 0") + pen("3 0 2 0 0 3"))).table;
  ASSERT_NE(right, "");
  std::string logs;
  for (int nth = 1; !HasFailure(); ++nth) {
    SCOPED_TRACE(nth);
    std::remove("run.PTS");
    std::remove("scratch/RAZEZID.LOG");
    const auto [code, fault_fired, can_log] =
        attempt(nth, false, [] { return RAZEzid("scratch"); });
    const std::string log = read_text("scratch/RAZEZID.LOG");
    logs += log;
    if (code == ZEVEVAR_TABLE_WRITTEN) {
      EXPECT_EQ(read_text("run.PTS"), right);
    } else {
      EXPECT_TRUE(fault_fired);
      // A failed attempt must leave no table at all, not even a partial one.
      EXPECT_FALSE(exists("run.PTS"));
      // A refusal may come before the log is created, and then there is no log to check.
      if (can_log && exists("scratch/RAZEZID.LOG")) expect_one_error(log);
    }
    if (!fault_fired) break;
  }
  if (GetParam() == Fault::lasting) return;
  EXPECT_TRUE(contains(logs, "ERROR! Not enough memory to create array out_data[1]\n"));
  EXPECT_TRUE(contains(logs, "ERROR! Not enough memory to complete the post-processing.\n"));
  EXPECT_TRUE(contains(logs, "ERROR! Cannot write result table .\\run.PTS\n"));
}

// Runs each sweep twice, and the suffix makes the test names tell the two kinds of fault apart.
INSTANTIATE_TEST_SUITE_P(All, FaultSweep, testing::Values(Fault::passing, Fault::lasting),
                         [](const auto& named) {
                           return named.param == Fault::passing ? "Passing" : "Lasting";
                         });

class TemporaryFile : public Host {
 protected:
  static void expect_failure_of(const std::string& name) {
    expect_refused(all_obstacles(),
                   "ERROR! Cannot read or write temporary file .\\scratch\\" + name + "\n");
  }
};

TEST_F(TemporaryFile, TheOneThatFailsIsNamedAndNothingIsRenamed) {
  for (const auto& [name, need] : {std::pair{"fields1.tmp", Need::open},
                                   {"fields1.tmp", Need::write},
                                   {"fields1.tmp", Need::close},
                                   {"fields1.tmp", Need::rename},
                                   {"fields.tmp", Need::write},
                                   {"fields.tmp", Need::read},
                                   {"flight.tmp", Need::read}}) {
    SCOPED_TRACE(line(name, static_cast<int>(need)));
    bool failed = false;
    const Faults faults([&failed, name = name, need = need](const Request& request) {
      // `failed` is still false when the request to be refused arrives, so a refused rename passes
      // this check and only a later one breaks it.
      EXPECT_FALSE(failed && request.need == Need::rename);
      const bool refused = request.need == need && request.path.ends_with(name);
      failed = failed || refused;
      // Refusing records as well drives the stores into temporary files, without which the named
      // files would not come into use.
      return refused || request.need == Need::records;
    });
    expect_failure_of(name);
  }
}

TEST_F(TemporaryFile, AFolderInTheWayStaysWhereItIs) {
  const Faults faults([](const Request& request) { return request.need == Need::records; });
  // A directory of that name keeps the file from being opened. The clean-up must then remove only
  // what the run itself created.
  std::filesystem::create_directories("scratch/fields1.tmp");
  expect_failure_of("fields1.tmp");
  EXPECT_TRUE(exists("scratch/fields1.tmp"));
  EXPECT_FALSE(exists("scratch/fields.tmp"));
}

TEST_F(TemporaryFile, OneThatCannotBeRemovedIsNamed) {
  // The close itself is granted. The hook uses that moment to swap fields.tmp for a directory, so
  // the trouble arises in the step after it and the error has to name fields.tmp, not fields1.tmp.
  const Faults faults([](const Request& request) {
    if (request.need == Need::close && request.path.ends_with("fields1.tmp")) {
      std::filesystem::remove("scratch/fields.tmp");
      std::filesystem::create_directory("scratch/fields.tmp");
    }
    return request.need == Need::records;
  });
  expect_failure_of("fields.tmp");
}

using NoThread = Host;

// A start that gets no thread must still set the final state to failed and write its error to the
// log, so a host that only polls the progress learns of it too.
TEST_F(NoThread, FailsTheStart) {
  const Faults faults([](const Request& request) { return request.need == Need::thread; });
  EXPECT_EQ(start(all_obstacles()), ZEVEVAR_CANNOT_CREATE);
  EXPECT_EQ(ZEVEvar_GetProgress(nullptr), ZEVEVAR_FAILED);
  EXPECT_EQ(read_text("scratch/run.out"), "ERROR! Cannot start the calculation thread.\n");
}

}  // namespace
}  // namespace support
