/*
 * Serves the platform interface with Win32 and C runtime calls. start_thread takes a reference on
 * the module that holds this code, and thread_main gives it back as the thread ends, so the code
 * stays loaded while the thread runs. In a MinGW build, prepare_to_throw fills a reserve that
 * out_of_memory frees just before it throws.
 */
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

#include "common/platform/system.h"

namespace zevevar::system {
namespace {

DWORD WINAPI thread_main(void* argument) {
  Task& task = *static_cast<Task*>(argument);
  // Copied before the body runs, so nothing here reads the task once the body has returned.
  const auto library = static_cast<HMODULE>(task.library);
  task.body(task);
  // One call, because after the release there may be no code of ours to return to.
  FreeLibraryAndExitThread(library, 0);
}

#ifdef __MINGW32__
/// Set aside for the next throw.
std::atomic<void*> reserve = nullptr;

[[gnu::destructor]] void free_reserve() { std::free(reserve.exchange(nullptr)); }

[[noreturn]] void out_of_memory() {
  free_reserve();
  throw std::bad_alloc();
}
#endif

}  // namespace

std::string native_path(std::string native_folder, std::string_view path) {
  return std::move(native_folder.append(path));
}

std::string absolute_path(const std::string& native_path) {
  std::array<char, 2048> absolute{};
  const DWORD length = GetFullPathNameA(native_path.c_str(), static_cast<DWORD>(absolute.size()),
                                        absolute.data(), nullptr);
  return length > 0 && length < absolute.size() ? absolute.data() : native_path;
}

bool ends_in_backslash(std::string_view path) {
  // In a double-byte code page, the second byte of a character can have the backslash's value.
  std::size_t last = 0;
  // For the bytes 0x83 0x5C in code page 932, `last` stays 0 because the second byte is skipped,
  // and the result is false.
  for (std::size_t i = 0; i < path.size(); ++i) {
    last = i;
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i]))) ++i;
  }
  return !path.empty() && path[last] == '\\';
}

bool is_folder(const char* native_path) {
  const DWORD attributes = GetFileAttributesA(native_path);
  // The invalid value has all its bits set, so without the first test a missing path would pass
  // for a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void make_folder(const char* native_path) { CreateDirectoryA(native_path, nullptr); }

std::FILE* open_stream(const char* native_path, const char* mode) {
  std::array<char, 4> private_mode{};
  // The buffer has room for a mode of two characters, the N, which keeps child processes from
  // inheriting the file, and the terminator.
  std::snprintf(private_mode.data(), private_mode.size(), "%sN", mode);
  return std::fopen(native_path, private_mode.data());
}

std::int64_t tell(std::FILE* stream) { return _ftelli64(stream); }

bool seek(std::FILE* stream, std::int64_t offset, int origin) {
  return _fseeki64(stream, offset, origin) == 0;
}

bool start_thread(Task& task) {
  HMODULE library = nullptr;
  const auto* own_code = reinterpret_cast<const char*>(&thread_main);
  // This lookup also adds a reference to the module, which the failure branch below or the new
  // thread has to release.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, own_code, &library)) return false;
  task.library = library;
  const HANDLE thread = CreateThread(nullptr, 0, thread_main, &task, 0, nullptr);
  if (thread == nullptr) {
    FreeLibrary(library);
    return false;
  }
  CloseHandle(thread);
  return true;
}

unsigned hold_write_signals() { return 0; }

void release_write_signals(unsigned /*held*/) {}

bool prepare_to_throw() {
#ifdef __MINGW32__
  // The runtime is linked into the DLL, so this is not the host's handler.
  std::set_new_handler(out_of_memory);
  if (reserve != nullptr) return true;
  constexpr std::size_t reserve_size = 32768;
  void* const block = std::malloc(reserve_size);
  // If another thread has filled the reserve meanwhile, its block comes back here and is freed.
  std::free(reserve.exchange(block));
  return block != nullptr;
#else
  return true;
#endif
}

void pause_briefly() { Sleep(1); }

}  // namespace zevevar::system
