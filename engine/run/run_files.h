#pragma once

#include <string>

#include "common/platform/file.h"

namespace zevevar {

/// The three files of a run.
struct RunFiles {
  Path deck_path;
  Path log_path;
  Path field_path;
  File deck;
  File log;
  File field;
};

/// Opens the run log, the deck and the field file, and returns a result of ZEVEvar_Start.
int open_run_files(RunFiles& files, const std::string& name, const Path& data_folder,
                   const Path& scratch_path);

/// Closes the files of a run that has ended with `result`, and returns the result that stands: a
/// run whose log is incomplete has failed. Success ends the log with "End of Run."; failure leaves
/// the field file empty. Needs no memory.
int close_run_files(RunFiles& files, int result) noexcept;

}  // namespace zevevar
