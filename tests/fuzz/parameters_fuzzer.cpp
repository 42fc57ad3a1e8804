// The input is a parameter file, for a field file "run.fld" of three points.

#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string field_file("\3\0\0\0", 4);
  for (int i = 0; i < 2 + 3 * 39; ++i) {
    const double value = 1 + i * i % 17;
    field_file.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  support::check_post({data, data + size}, field_file);
  return 0;
}
