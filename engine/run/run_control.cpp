// The three exports that start and follow a run, and the worker thread behind them.

#include <algorithm>
#include <atomic>
#include <memory>
#include <tuple>

#include "common/platform/host_shield.h"
#include "common/platform/machine.h"
#include "common/text/print.h"
#include "engine/run/run.h"
#include "zevevar.h"

namespace zevevar {
namespace {

/// From ZEVEVAR_IDLE to ZEVEVAR_INTERRUPTED.
using RunState = int;

// All that the host's threads and the worker share. None has a destructor, so a host may exit while
// the worker is busy.
std::atomic<RunState> run_state = ZEVEVAR_IDLE;
std::atomic<int> run_progress = 0;
std::atomic<bool> stop_flag = false;

/// Concurrent starts take turns, so that the later one finds the earlier one's run. Unlike a mutex,
/// a flag cannot fail and holds nothing that unloading the library would leak.
std::atomic_flag start_in_hand;

struct Worker : system::Task {
  Worker(decltype(body) entry, const Path& scratch_path) : Task{entry}, run(scratch_path) {}
  Run run;
};

int run_to_end(Run& run) noexcept {
  int result = failure;
  try {
    result = interpret_deck(run, stop_flag, run_progress);
  } catch (...) {
    run.files.log.write("ERROR! Not enough memory to complete the run.\n");
  }
  run.stores.release_run_stores();
  return close_run_files(run.files, result);
}

void calc_thread(system::Task& task) noexcept {
  const HostShield shield;
  std::unique_ptr<Worker> worker(static_cast<Worker*>(&task));
  trace("1024");  // A run's traces open with the size of a line buffer.
  const int result = run_to_end(worker->run);
  worker.reset();

  run_progress = 100;
  if (result == 0) {
    run_state = ZEVEVAR_FINISHED;
  } else {
    run_state = stop_flag ? ZEVEVAR_INTERRUPTED : ZEVEVAR_FAILED;
  }
}

int start_run(const char* name, const char* data_folder, const char* work_folder) {
  if (data_folder == nullptr) return ZEVEVAR_NO_DATA_FOLDER;
  const Path data_path(with_backslash(data_folder));
  if (!is_folder(data_path)) return ZEVEVAR_NO_DATA_FOLDER;
  if (work_folder == nullptr) return ZEVEVAR_CANNOT_CREATE;
  if (name == nullptr) return ZEVEVAR_NO_DECK;

  const Path scratch_folder(with_backslash(work_folder) + "scratch\\");
  make_folder(scratch_folder);
  const Path scratch_path = scratch_folder.anchored();

  auto worker = std::make_unique<Worker>(calc_thread, scratch_path);
  RunFiles& files = worker->run.files;
  const int result = open_run_files(files, name, data_path, scratch_path);
  if (result != ZEVEVAR_STARTED) return result;

  stop_flag = false;
  run_progress = 0;
  run_state = ZEVEVAR_RUNNING;
  if (!machine::start_thread(*worker)) {
    files.log.write("ERROR! Cannot start the calculation thread.\n");
    return ZEVEVAR_CANNOT_CREATE;
  }
  std::ignore = worker.release();  // The thread owns it now.
  return ZEVEVAR_STARTED;
}

int start_unless_running(const char* name, const char* data_folder,
                         const char* work_folder) noexcept {
  if (run_state == ZEVEVAR_RUNNING) return ZEVEVAR_ALREADY_RUNNING;
  const HostShield shield;
  int result = ZEVEVAR_CANNOT_CREATE;
  try {
    if (system::prepare_to_throw()) result = start_run(name, data_folder, work_folder);
  } catch (...) {
    result = ZEVEVAR_CANNOT_CREATE;
  }
  if (result != ZEVEVAR_STARTED) run_state = ZEVEVAR_FAILED;
  return result;
}

int percent_in(RunState state) {
  if (state == ZEVEVAR_RUNNING) return std::clamp(run_progress.load(), 1, 99);
  return state == ZEVEVAR_FINISHED || state == ZEVEVAR_INTERRUPTED ? 100 : 0;
}

}  // namespace
}  // namespace zevevar

int ZEVEvar_Start(const char* name, const char* data_folder, const char* work_folder,
                  bool /*flag*/) {
  while (zevevar::start_in_hand.test_and_set()) zevevar::system::pause_briefly();
  const int result = zevevar::start_unless_running(name, data_folder, work_folder);
  zevevar::start_in_hand.clear();
  return result;
}

int ZEVEvar_Stop() {
  const zevevar::RunState state = zevevar::run_state;
  if (state == ZEVEVAR_RUNNING) zevevar::stop_flag = true;
  return state;
}

int ZEVEvar_GetProgress(int* percent) {
  const zevevar::RunState state = zevevar::run_state;
  if (percent != nullptr) *percent = zevevar::percent_in(state);
  return state;
}
