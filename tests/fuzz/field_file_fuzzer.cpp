// The input is a field file. It is read once for the receiver's outputs and once for the fields.

#include "tests/fuzz/harness.h"
#include "tests/support/decks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace support;
  const std::string field_file(data, data + size);
  check_post(parameters(pen("0 2 2 1 1 0") + pen("1 0 2 1 2 1 0 0 0 0 3") + pen("2 1 2 0 0 0"),
                        "0\n0 0 0\n1 12 3\n"),
             field_file);
  check_post(parameters(pen("3 0 2 0 0 2") + pen("4 1 1 0 0 3") + pen("3 1 0 0 0 4"),
                        "1\n0 0 0\n0 10 1\n"),
             field_file);
  return 0;
}
