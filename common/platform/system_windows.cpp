#include <windows.h>

#include "common/platform/system.h"

namespace zevevar::system {
namespace {

DWORD WINAPI thread_main(void* argument) {
  Task& task = *static_cast<Task*>(argument);
  const auto library = static_cast<HMODULE>(task.library);
  task.body(task);
  // One call, because after the release there may be no code of ours to return to.
  FreeLibraryAndExitThread(library, 0);
}

}  // namespace

std::string native_path(std::string_view path) { return std::string(path); }

bool ends_in_backslash(std::string_view path) {
  // In a double-byte code page, the second byte of a character can have the backslash's value.
  std::size_t last = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    last = i;
    if (IsDBCSLeadByte(static_cast<BYTE>(path[i]))) ++i;
  }
  return !path.empty() && path[last] == '\\';
}

bool is_folder(const char* native_path) {
  const DWORD attributes = GetFileAttributesA(native_path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void make_folder(const char* native_path) { CreateDirectoryA(native_path, nullptr); }

std::FILE* open_stream(const char* native_path, const char* mode) {
  return std::fopen(native_path, mode);
}

std::int64_t tell(std::FILE* stream) { return _ftelli64(stream); }

bool seek(std::FILE* stream, std::int64_t offset, int origin) {
  return _fseeki64(stream, offset, origin) == 0;
}

bool start_thread(Task& task) {
  HMODULE library = nullptr;
  const auto* own_code = reinterpret_cast<const char*>(&thread_main);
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

void pause_briefly() { Sleep(1); }

}  // namespace zevevar::system
