/// All that differs between Windows and Linux. Nothing else in the library includes a system
/// header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zevevar::system {

/// The name by which the system knows a path that is written the Windows way: with backslashes, and
/// in any letter case. Components that do not exist yet keep their spelling.
std::string native_path(std::string_view path);

bool ends_in_backslash(std::string_view path);

/// Whether the path names a folder that could be entered.
bool is_folder(const char* native_path);

/// Creates the last component only. A failure shows when a file is opened there.
void make_folder(const char* native_path);

/// Like `std::fopen`, but never opens a folder.
std::FILE* open_stream(const char* native_path, const char* mode);

/// Like `std::ftell` and `std::fseek`, for files of any size.
std::int64_t tell(std::FILE* stream);
bool seek(std::FILE* stream, std::int64_t offset, int origin);

/// Work for a thread. It must stay valid until `body` has been entered.
struct Task {
  void (*body)(Task&) noexcept = nullptr;
  void* library = nullptr;  ///< For `start_thread`'s own use.
};

/// Runs the task on a detached thread, which keeps the library in memory until it has left the
/// library's code, even if the host unloads it. False if there is no thread to be had.
bool start_thread(Task& task);

/// Gives other threads about a millisecond.
void pause_briefly();

}  // namespace zevevar::system
