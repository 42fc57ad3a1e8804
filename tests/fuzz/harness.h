/// What the fuzzers share. Each defines `LLVMFuzzerTestOneInput`, and aborts when the library
/// breaks a promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/faulty_machine.h"
#include "tests/support/files.h"
#include "zevevar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace support {

inline void require(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "broken promise: %s\n", what);
  std::abort();
}

/// An input may name any file, but only those in the current folder are to be had.
inline bool leaves_folder(const Request& request) {
  if (request.need != Need::open) return false;
  const std::string here = std::filesystem::current_path().string() + "/";
  return (request.path.starts_with('/') && !request.path.starts_with(here)) ||
         request.path.find("..") != std::string_view::npos;
}

/// Post-processes one pair of files.
inline void check_post(const std::string& parameter_file, const std::string& field_file) {
  const TemporaryFolder folder;
  const OutputToFile output;
  const Faults faults(leaves_folder);
  write_file("RAZEZID.TMP", parameter_file);
  write_file("run.fld", field_file);
  const int code = RAZEzid(".");

  bool table = false;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    table = table || entry.path().string().ends_with(".PTS");
  }
  require(code == 0 || code == 3 || code == 4, "a known code");
  require(table == (code == 0), "a table exactly on success");
  require(code == 0 || read_file("RAZEZID.LOG").starts_with("ERROR! "), "a failure is logged");
  require(open_streams() == 0, "all files are closed");
}

}  // namespace support
