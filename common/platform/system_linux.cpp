#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <memory>
#include <optional>
#include <utility>

#include "common/letters.h"
#include "common/platform/system.h"

namespace zevevar::system {
namespace {

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

/// `name` as the folder spells it. Among several spellings the exact one wins, then the first in
/// byte order. `folder` is empty or ends in a slash.
std::string spelling_in(const std::string& folder, const std::string& name) {
  if (exists(folder + name)) return name;
  const auto close_listing = [](DIR* listing) { closedir(listing); };
  const std::unique_ptr<DIR, decltype(close_listing)> listing(opendir((folder + ".").c_str()));
  if (!listing) return name;

  std::string found;
  while (const dirent* entry = readdir(listing.get())) {
    const std::string_view candidate = entry->d_name;
    const bool matches = std::ranges::equal(candidate, name, {}, upper_case, upper_case);
    if (matches && (found.empty() || candidate < found)) found = candidate;
  }
  return found.empty() ? name : found;
}

// A thread cannot drop the last reference to the code that it is running. So it leaves its
// reference under this key, whose destructor is dlclose itself: the C library calls that once the
// thread has returned from our code.
std::optional<pthread_key_t> library_key;

bool make_library_key() {
  if (library_key) return true;
  pthread_key_t key{};
  // Through void(*)(): the result of dlclose is dropped on purpose.
  const auto release = reinterpret_cast<void (*)(void*)>(reinterpret_cast<void (*)()>(&dlclose));
  if (pthread_key_create(&key, release) == 0) library_key = key;
  return library_key.has_value();
}

[[gnu::destructor]] void delete_library_key() {
  if (library_key) pthread_key_delete(*library_key);
}

/// A new reference to the library; null when this code is part of the program itself.
void* hold_library() {
  Dl_info self{};
  if (dladdr(&library_key, &self) == 0) return nullptr;
  return dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

constexpr std::array write_signals{SIGPIPE, SIGXFSZ};

sigset_t only(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  return set;
}

// The C library allocates a loaded library's thread-local data on first use, which for the C++
// runtime is the first throw. One variable of this model makes all of ours part of every thread
// from the start, and the build links the runtime in, so that its data is ours too.
[[gnu::tls_model("initial-exec")]] thread_local volatile bool has_thread_data = true;

void* thread_main(void* argument) {
  Task& task = *static_cast<Task*>(argument);
  pthread_setspecific(*library_key, task.library);
  task.body(task);
  return nullptr;
}

}  // namespace

std::string native_path(std::string native_folder, std::string_view path) {
  std::string native = std::move(native_folder);
  while (true) {
    const std::size_t separator = path.find_first_of("\\/");
    const std::string name(path.substr(0, separator));
    if (!name.empty()) native += spelling_in(native, name);
    if (separator == std::string_view::npos) return native;
    native += '/';
    path.remove_prefix(separator + 1);
  }
}

std::string absolute_path(const std::string& native_path) {
  std::array<char, PATH_MAX> current{};
  if (native_path.starts_with('/') || getcwd(current.data(), current.size()) == nullptr) {
    return native_path;
  }
  return current.data() + ("/" + native_path);
}

bool ends_in_backslash(std::string_view path) { return path.ends_with('\\'); }

bool is_folder(const char* native_path) {
  struct stat status {};
  return stat(native_path, &status) == 0 && S_ISDIR(status.st_mode) &&
         access(native_path, X_OK) == 0;
}

void make_folder(const char* native_path) { mkdir(native_path, 0777); }

std::FILE* open_stream(const char* native_path, const char* mode) {
  if (is_folder(native_path)) return nullptr;
  std::array<char, 4> private_mode{};
  std::snprintf(private_mode.data(), private_mode.size(), "%se", mode);
  std::FILE* stream = std::fopen(native_path, private_mode.data());
  if (stream == nullptr || fileno(stream) > STDERR_FILENO) return stream;

  const int moved = fcntl(fileno(stream), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  std::fclose(stream);
  if (moved < 0) return nullptr;
  stream = fdopen(moved, mode);
  if (stream == nullptr) close(moved);
  return stream;
}

std::int64_t tell(std::FILE* stream) { return ftello(stream); }

bool seek(std::FILE* stream, std::int64_t offset, int origin) {
  return fseeko(stream, offset, origin) == 0;
}

bool start_thread(Task& task) {
  if (!make_library_key()) return false;
  task.library = hold_library();
  pthread_t thread{};
  if (pthread_create(&thread, nullptr, thread_main, &task) != 0) {
    if (task.library != nullptr) dlclose(task.library);
    return false;
  }
  pthread_detach(thread);
  return true;
}

unsigned hold_write_signals() {
  unsigned held = 0;
  for (const int signal : write_signals) {
    const sigset_t set = only(signal);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &set, &before);
    if (sigismember(&before, signal) == 0) held |= 1U << signal;
  }
  return held;
}

void release_write_signals(unsigned held) {
  for (const int signal : write_signals) {
    if ((held & 1U << signal) == 0) continue;
    const sigset_t set = only(signal);
    const timespec no_wait{};
    sigtimedwait(&set, nullptr, &no_wait);  // Drops it, if it was raised.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
}

bool prepare_to_throw() { return has_thread_data; }

void pause_briefly() { usleep(1000); }

}  // namespace zevevar::system
