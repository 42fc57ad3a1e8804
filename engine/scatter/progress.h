/// The percentage that the host sees while a run is in progress.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace zevevar {

/// Half a step for the flight profile, then a step for each scatterer command.
class Progress {
 public:
  Progress(std::atomic<int>& run_progress, std::int64_t scatterer_count)
      : run_progress_(run_progress),
        scatterer_count_(static_cast<double>(scatterer_count)),
        progress_step_(100 / (scatterer_count_ + 1)) {}

  void flight_profile_done() { move_base(0.5 * progress_step_); }
  void scatterer_done() { move_base(progress_base_ + progress_step_); }

  /// A model announces its work, in units of its own, and then reports each piece as it is done.
  /// The whole is worth about 100 / scatterer count percent, a little more than its step.
  void begin_work(std::int64_t units) {
    const double per_percent = static_cast<double>(units) * scatterer_count_ / 100;
    units_per_percent_ = std::max(1.0, std::trunc(per_percent + 0.5));
    units_done_ = 0;
  }

  void work_done(std::int64_t units) {
    units_done_ += units;
    show(progress_base_ + std::trunc(static_cast<double>(units_done_) / units_per_percent_));
  }

 private:
  void move_base(double percent) {
    progress_base_ = percent;
    show(percent);
  }

  void show(double percent) {
    run_progress_.store(static_cast<int>(percent), std::memory_order_relaxed);
  }

  std::atomic<int>& run_progress_;
  double scatterer_count_;
  double progress_step_;
  double progress_base_ = 0;
  double units_per_percent_ = 1;
  std::int64_t units_done_ = 0;
};

}  // namespace zevevar
