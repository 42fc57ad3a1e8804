// File mode under a real shortage of memory. This is a program of its own, because an earlier run
// would leave the allocator a reserve.

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include "tests/support/host.h"

namespace support {
namespace {

using AddressLimit = Host;

TEST_F(AddressLimit, WithoutRoomForTheFieldRecordsGivesTheSameFieldFile) {
  // The field records take 36 MB. The allowance is the worker's stack and 22 MB.
  pthread_attr_t defaults;
  pthread_getattr_default_np(&defaults);
  std::size_t stack_size = 0;
  pthread_attr_getstacksize(&defaults, &stack_size);
  const rlim_t allowance = stack_size + 22'000'000;
  const std::string deck = station + approach(250'000) + plate + wire + "EN\n";
  rlimit unlimited{};
  getrlimit(RLIMIT_AS, &unlimited);
  rlimit limited = unlimited;
  const auto page_size = static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  limited.rlim_cur = std::stoul(read_file("/proc/self/statm")) * page_size + allowance;

  bool used_file = false;
  {
    const OutputToFile output;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    start(deck);
    while (ZEVEvar_GetProgress(nullptr) == ZEVEVAR_RUNNING) {
      used_file = used_file || exists("scratch/fields.tmp");
      usleep(1000);
    }
    setrlimit(RLIMIT_AS, &unlimited);
  }
  ASSERT_EQ(ZEVEvar_GetProgress(nullptr), ZEVEVAR_FINISHED) << read_text("scratch/run.out");
  EXPECT_TRUE(used_file);
  const std::string from_file_mode = read_file("scratch/run.fld");
  EXPECT_EQ(from_file_mode.size(), 20U + 312U * 250'000U);
  EXPECT_TRUE(run(deck).field_file == from_file_mode);
}

}  // namespace
}  // namespace support
