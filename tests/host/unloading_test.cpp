// A host that loads and unloads the library itself.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "tests/support/decks.h"
#include "tests/support/files.h"
#include "tests/support/waiting.h"

namespace support {
namespace {

#ifdef _WIN32
HMODULE load() { return LoadLibraryA(LIBRARY); }
void unload(HMODULE library) { FreeLibrary(library); }
auto find(HMODULE library, const char* name) { return GetProcAddress(library, name); }
bool is_loaded() { return GetModuleHandleA(LIBRARY) != nullptr; }
#else
// RTLD_NOW resolves every symbol during the load, so an unresolved one makes dlopen fail here and
// not at a later call.
void* load() { return dlopen(LIBRARY, RTLD_NOW); }
void unload(void* library) { dlclose(library); }
void* find(void* library, const char* name) { return dlsym(library, name); }
bool is_loaded() {
  // RTLD_NOLOAD yields a handle only if the library is already resident, but that handle counts as
  // a reference. Without the dlclose below, the probe itself would keep the library loaded.
  void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}
#endif

// Each object holds one reference to the library from construction to destruction. Copying is
// deleted because two objects would give back the same reference.
class Library {
 public:
  Library() = default;
  ~Library() { unload(handle_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  [[nodiscard]] int start() const {
    return get<decltype(ZEVEvar_Start)>("ZEVEvar_Start")("run", ".", ".", false);
  }
  [[nodiscard]] int stop() const { return get<decltype(ZEVEvar_Stop)>("ZEVEvar_Stop")(); }
  [[nodiscard]] int wait() const {
    return wait_for_end(get<decltype(ZEVEvar_GetProgress)>("ZEVEvar_GetProgress"));
  }
  [[nodiscard]] int post() const { return get<decltype(RAZEzid)>("RAZEzid")("scratch"); }

 private:
  template <class Function>
  Function* get(const char* name) const {
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(find(handle_, name)));
  }

  decltype(load()) handle_ = load();
};

// Polls about once a millisecond, for at least a minute if the library stays. The final check
// decides the result, not the loop count.
bool leaves_memory_soon() {
  for (int i = 0; i < 60'000 && is_loaded(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return !is_loaded();
}

class Unloading : public testing::Test {
  TemporaryFolder folder_;
};

TEST_F(Unloading, DuringARunLetsTheRunGoOnAndFreesTheLibraryAtItsEnd) {
  write_file("run.dat", slow_deck(2000));
  {
    const OutputToFile output;
    // The temporary Library dies at the end of this statement, so the host's reference is dropped
    // while the run is still going.
    EXPECT_EQ(Library().start(), ZEVEVAR_STARTED);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Loading again must reach the same running instance, which is why stop() is expected to
    // report a run in progress.
    EXPECT_EQ(Library().stop(), ZEVEVAR_RUNNING);
    EXPECT_TRUE(leaves_memory_soon());
  }
  EXPECT_EQ(read_text("scratch/run.out"), "Calculation interrupted.\n");
  // The library has left memory by now, so this load starts with fresh state and reports idle, not
  // the end of the earlier run.
  EXPECT_EQ(Library().wait(), ZEVEVAR_IDLE);
}

TEST_F(Unloading, RightAfterTheFinalStateSurvivesAnyNumberOfTimes) {
  write_file("taxi.way", waypoints);
  write_file("run.dat", all_obstacles(2));
  std::filesystem::create_directory("scratch");
  write_file("scratch/RAZEZID.TMP", parameters(pen("0 0 2 1 0 0")));
  const OutputToFile output;
  // Either system has about a thousand thread-local slots, so a leak of one a round would show.
  for (int round = 0; round < 1200; ++round) {
    {
      // The inner scope unloads the library directly after wait() has seen the final state, when
      // the calculation thread may still be on its way out.
      const Library library;
      ASSERT_EQ(library.start(), ZEVEVAR_STARTED) << round;
      ASSERT_EQ(library.wait(), ZEVEVAR_FINISHED) << round;
    }
    ASSERT_EQ(Library().post(), ZEVEVAR_TABLE_WRITTEN) << round;
    ASSERT_TRUE(leaves_memory_soon()) << round;
  }
}

}  // namespace
}  // namespace support
