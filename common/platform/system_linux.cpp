#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "common/platform/system.h"
#include "common/text/letters.h"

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

void* thread_main(void* argument) {
  Task& task = *static_cast<Task*>(argument);
  pthread_setspecific(*library_key, task.library);
  task.body(task);
  return nullptr;
}

}  // namespace

std::string native_path(std::string_view path) {
  std::string native;
  while (true) {
    const std::size_t separator = path.find_first_of("\\/");
    const std::string name(path.substr(0, separator));
    if (!name.empty()) native += spelling_in(native, name);
    if (separator == std::string_view::npos) return native;
    native += '/';
    path.remove_prefix(separator + 1);
  }
}

bool ends_in_backslash(std::string_view path) { return path.ends_with('\\'); }

bool is_folder(const char* native_path) {
  struct stat status {};
  return stat(native_path, &status) == 0 && S_ISDIR(status.st_mode) &&
         access(native_path, X_OK) == 0;
}

void make_folder(const char* native_path) { mkdir(native_path, 0777); }

std::FILE* open_stream(const char* native_path, const char* mode) {
  return is_folder(native_path) ? nullptr : std::fopen(native_path, mode);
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

void pause_briefly() { usleep(1000); }

}  // namespace zevevar::system
